#include "browse/archive_listing.h"

#include <algorithm>
#include <cctype>
#include <list>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/progress.h"
#include "app/status.h"
#include "bsa/archive_directories.h"
#include "bsa/bsa_file.h"

std::int32_t childIsFolder = 0;

namespace {

struct c_archiveListing {
    std::string archiveKey;
    // The entries one after the other in one text, so that a listing of thousands costs one
    // allocation; entries point into it, in ascending byte order.
    std::string text;
    std::vector<std::string_view> entries;
};

struct c_listingCache {
    // Listings stay in the order they were first read; none is removed before the end.
    std::list<c_archiveListing> listings;

    c_archiveListing* current = nullptr;
    std::string prefix;
    std::size_t nextIndex = 0;
    std::size_t endIndex = 0;
    std::optional<std::string> childName;  // exists only while a child iteration runs
};

c_listingCache cache;

c_archiveListing* FindListing(const std::string& path)
{
    for (c_archiveListing& listing : cache.listings) {
        if (path.compare(0, listing.archiveKey.size(), listing.archiveKey) == 0) {
            return &listing;
        }
    }
    return nullptr;
}

// The archive file behind a ':bsa' key: its last ':' before "bsa" read as '.'.
std::string ArchiveFilePath(const std::string& key)
{
    std::string file = key;
    const std::size_t colon = file.rfind(':');
    if (colon != std::string::npos && colon > 0 && file.size() - colon == 4) {
        file[colon] = '.';
    }
    return file;
}

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

bool IsNifName(std::string_view name)
{
    // A trailing blank does not hide the extension; the stored name keeps it. Only a name
    // that ends with a blank loses its trailing white space for the test.
    if (!name.empty() && name.back() == ' ') {
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back())) != 0) {
            name.remove_suffix(1);
        }
    }
    // Only ASCII letters fold to ASCII ones, so an ASCII comparison gives the Windows-1252 answer.
    return name.size() >= 4 && name[name.size() - 4] == '.' && LowerAscii(name[name.size() - 3]) == 'n' &&
           LowerAscii(name[name.size() - 2]) == 'i' && LowerAscii(name[name.size() - 1]) == 'f';
}

bool LiesBelow(std::string_view entry, const std::string& prefix)
{
    return entry.size() > prefix.size() && entry.compare(0, prefix.size(), prefix) == 0 &&
           entry[prefix.size()] == '\\';
}

// Compares a1 followed by a2 with b1 followed by b2, byte by byte as std::string does,
// without joining them.
int CompareJoined(std::string_view a1, std::string_view a2, std::string_view b1, std::string_view b2)
{
    for (;;) {
        if (a1.empty()) {
            a1 = std::exchange(a2, std::string_view());
        }
        if (b1.empty()) {
            b1 = std::exchange(b2, std::string_view());
        }
        if (a1.empty() || b1.empty()) {
            return a1.empty() ? (b1.empty() ? 0 : -1) : 1;
        }
        const std::size_t length = std::min(a1.size(), b1.size());
        if (const int order = std::char_traits<char>::compare(a1.data(), b1.data(), length); order != 0) {
            return order;
        }
        a1.remove_prefix(length);
        b1.remove_prefix(length);
    }
}

struct c_folderPart {
    std::string text;
    std::uint32_t rank = 0;  // place of text among all folder parts in byte order
    // text begins another folder part (or equals it): then the names decide between
    // the two, and only a comparison of the joined texts orders them.
    bool beginsAnother = false;
    // Folders whose entries may interleave share a bucket: a folder and every folder whose
    // text begins with it. Buckets follow each other in byte order.
    std::uint32_t bucket = 0;
};

// The first eight bytes of a name as a number whose order is theirs (zeros after a
// shorter name, which holds no zero byte, keep it first).
std::uint64_t LeadingBytes(std::string_view name)
{
    std::uint64_t value = 0;
    for (std::size_t index = 0; index < 8; ++index) {
        value = (value << 8) | (index < name.size() ? static_cast<unsigned char>(name[index]) : 0u);
    }
    return value;
}

// One NIF record of an archive being listed: its entry is the listing key, a backslash,
// the folder part and the name. Every entry shares the first two, so the rest decides the
// order. The folder's rank and mark and the name's first bytes are copied in, so that most
// comparisons touch nothing else.
struct c_entryPieces {
    c_entryPieces(const c_folderPart& part, std::string_view fileName)
        : folder(&part), name(fileName), leading(LeadingBytes(fileName)), rank(part.rank), folderBeginsAnother(part.beginsAnother)
    {
    }

    const c_folderPart* folder;
    std::string_view name;
    std::uint64_t leading;
    std::uint32_t rank;
    bool folderBeginsAnother;
};

bool JoinedLess(const c_entryPieces& a, const c_entryPieces& b)
{
    if (a.folder == b.folder) {
        return a.leading != b.leading ? a.leading < b.leading : a.name < b.name;
    }
    if (!a.folderBeginsAnother && !b.folderBeginsAnother) {
        return a.rank < b.rank;
    }
    return CompareJoined(a.folder->text, a.name, b.folder->text, b.name) < 0;
}

// Every folder's part of an entry (its name and a backslash, or nothing for an unnamed folder),
// with its rank and prefix mark.
std::vector<c_folderPart> FolderParts(const CObBsaFile& archive)
{
    std::vector<c_folderPart> parts(static_cast<std::size_t>(archive.GetNumFolders()));
    std::vector<c_folderPart*> sorted;
    sorted.reserve(parts.size());
    for (int index = 0; index < archive.GetNumFolders(); ++index) {
        c_folderPart& part = parts[static_cast<std::size_t>(index)];
        const std::string& name = archive.GetFolder(index)->GetNameString().str();
        // The folder's path with its backslash is taken as a C text: a zero byte in the
        // name ends it, and the backslash it cut off is put back.
        if (!name.empty()) {
            part.text = name + '\\';
            part.text.resize(std::min(part.text.size(), part.text.find('\0')));
            if (!part.text.empty() && part.text.back() != '\\') {
                part.text += '\\';
            }
        }
        sorted.push_back(&part);
    }
    std::sort(sorted.begin(), sorted.end(), [](const c_folderPart* a, const c_folderPart* b) { return a->text < b->text; });
    // Texts that begin with one text follow it directly in byte order.
    const std::string* bucketRoot = nullptr;
    std::uint32_t bucket = 0;
    for (std::size_t index = 0; index < sorted.size(); ++index) {
        sorted[index]->rank = static_cast<std::uint32_t>(index);
        sorted[index]->beginsAnother =
            index + 1 < sorted.size() && sorted[index + 1]->text.starts_with(sorted[index]->text);
        if (bucketRoot != nullptr && !sorted[index]->text.starts_with(*bucketRoot)) {
            ++bucket;
            bucketRoot = nullptr;
        }
        if (bucketRoot == nullptr) {
            bucketRoot = &sorted[index]->text;
        }
        sorted[index]->bucket = bucket;
    }
    return parts;
}

// Sorts the pieces into the byte order of their entries: first into their folders' buckets,
// which need no comparison, then each bucket on its own.
void SortPieces(std::vector<c_entryPieces>& pieces)
{
    std::vector<std::size_t> starts;
    for (const c_entryPieces& piece : pieces) {
        if (piece.folder->bucket >= starts.size()) {
            starts.resize(piece.folder->bucket + 1, 0);
        }
        ++starts[piece.folder->bucket];
    }
    std::size_t start = 0;
    for (std::size_t& count : starts) {
        start += std::exchange(count, start);
    }
    std::vector<c_entryPieces> placed(pieces);
    for (const c_entryPieces& piece : pieces) {
        placed[starts[piece.folder->bucket]++] = piece;
    }
    pieces.swap(placed);
    // starts now holds where each bucket ends.
    std::size_t begin = 0;
    for (const std::size_t end : starts) {
        std::sort(pieces.begin() + static_cast<std::ptrdiff_t>(begin), pieces.begin() + static_cast<std::ptrdiff_t>(end),
                  JoinedLess);
        begin = end;
    }
}

std::string_view Search()
{
    if (cache.current == nullptr) {
        return {};
    }
    const std::vector<std::string_view>& entries = cache.current->entries;
    // Entries below one path form one unbroken run of the sorted listing.
    const std::size_t end = std::min(cache.endIndex, entries.size());
    if (cache.nextIndex < end && LiesBelow(entries[cache.nextIndex], cache.prefix)) {
        return entries[cache.nextIndex++];
    }
    return {};
}

std::string ChildNameOf(std::string_view entry)
{
    std::string rest(entry.substr(cache.prefix.size()));
    if (!rest.empty() && rest.front() == '\\') {
        rest.erase(0, 1);
    }
    const std::size_t slash = rest.find('\\');
    if (slash != std::string::npos) {
        rest.resize(slash);
        childIsFolder = 1;
    }
    return rest;
}

}  // namespace

namespace {

// Long listings keep the window alive, as every long loop of the window does.
class c_waitingProgress final : public c_progress {
public:
    void SetTotal(int) override {}
    void Step(int, const std::string&) override {}
    void Status(const std::string&) override {}
    bool CancelRequested() override
    {
        KeepWaiting();
        return false;
    }
};

}  // namespace

int ReadArchiveNifs(const std::string& path)
{
    c_archiveDirectories directories;
    c_waitingProgress progress;
    return ReadArchiveNifs(path, directories, progress);
}

int ReadArchiveNifs(const std::string& path, c_archiveDirectories& directories, c_progress& progress)
{
    c_archiveListing* listing = FindListing(path);
    if (listing == nullptr) {
        listing = &cache.listings.emplace_back();
    }
    listing->entries.clear();
    listing->text.clear();
    listing->archiveKey = path;

    const CObBsaFile& archive = directories.Open(ArchiveFilePath(path));
    // The entries are sorted as pieces and built once, in their final order.
    const std::vector<c_folderPart> folderParts = FolderParts(archive);
    std::vector<c_entryPieces> pieces;
    // Room for the records actually read: the header's count is a stranger's claim.
    std::size_t recordsRead = 0;
    for (int index = 0; index < archive.GetNumFolders(); ++index) {
        recordsRead += static_cast<std::size_t>(archive.GetFolder(index)->GetNumFiles());
    }
    pieces.reserve(recordsRead);
    ObBsaPosition position;
    while (CObBsaFileRecord* record = archive.FindNextFile(position)) {
        if (progress.CancelRequested()) {
            // Half a listing would pass for the whole archive later on.
            cache.listings.remove_if([listing](const c_archiveListing& kept) { return &kept == listing; });
            cache.current = nullptr;
            return 0;
        }
        const std::string& name = record->GetNameString().str();
        if (IsNifName(name)) {
            pieces.emplace_back(folderParts[static_cast<std::size_t>(position.folderIndex)], name);
        }
    }
    SortPieces(pieces);

    const std::string head = !path.empty() && path.back() == '\\' ? path : path + '\\';
    std::size_t length = 0;
    for (const c_entryPieces& piece : pieces) {
        length += head.size() + piece.folder->text.size() + piece.name.size();
    }
    // Room for every entry first: the views taken below must never move.
    listing->text.reserve(length);
    listing->entries.reserve(pieces.size());
    for (const c_entryPieces& piece : pieces) {
        const std::size_t start = listing->text.size();
        listing->text += head;
        listing->text += piece.folder->text;
        listing->text += piece.name;
        listing->entries.emplace_back(listing->text.data() + start, listing->text.size() - start);
    }
    return listing->entries.empty() ? 0 : 1;
}

int CountArchiveNifs(const std::string& path)
{
    const c_archiveListing* listing = FindListing(path);
    return listing == nullptr ? 0 : static_cast<int>(listing->entries.size());
}

std::string_view FirstNifUnder(const std::string& path)
{
    cache.current = FindListing(path);
    if (cache.current == nullptr) {
        return {};
    }
    cache.prefix = path;
    const std::vector<std::string_view>& entries = cache.current->entries;
    cache.endIndex = entries.size();
    // Every entry below the path sorts after "path\" and before the first one that does not
    // share that beginning, so the run starts at the first entry not below "path\".
    const std::string start = path + '\\';
    cache.nextIndex = static_cast<std::size_t>(
        std::lower_bound(entries.begin(), entries.end(), std::string_view(start)) - entries.begin());
    return Search();
}

std::string_view NextNifUnder()
{
    return Search();
}

const std::string* FirstChildName(const std::string& path)
{
    childIsFolder = 0;
    const std::string_view entry = FirstNifUnder(path);
    if (entry.empty()) {
        cache.childName.reset();
        return nullptr;
    }
    cache.childName = ChildNameOf(entry);
    return &*cache.childName;
}

const std::string* NextChildName()
{
    if (!cache.childName) {
        return nullptr;
    }
    std::string child;
    for (;;) {
        childIsFolder = 0;
        const std::string_view entry = NextNifUnder();
        if (entry.empty()) {
            child.clear();
            break;
        }
        child = ChildNameOf(entry);
        if (child != *cache.childName) {
            break;
        }
    }
    if (child.empty()) {
        cache.childName.reset();
        return nullptr;
    }
    cache.childName = std::move(child);
    return &*cache.childName;
}

void FreeListings()
{
    cache.listings.clear();
    cache.current = nullptr;
    cache.prefix.clear();
    cache.childName.reset();
}
