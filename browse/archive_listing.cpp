#include "browse/archive_listing.h"

#include <algorithm>
#include <cctype>
#include <list>
#include <optional>
#include <vector>

#include "app/status.h"
#include "bsa/bsa_file.h"
#include "support/text_1252.h"

std::int32_t childIsFolder = 0;

namespace {

struct c_archiveListing {
    std::string archiveKey;
    std::vector<std::string> entries;  // ascending byte order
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

bool IsNifName(std::string_view name)
{
    // A trailing blank does not hide the extension; the stored name keeps it. Only a name
    // that ends with a blank loses its trailing white space for the test.
    if (!name.empty() && name.back() == ' ') {
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back())) != 0) {
            name.remove_suffix(1);
        }
    }
    return name.size() >= 4 && EqualNoCase1252(name.substr(name.size() - 4), ".nif");
}

bool LiesBelow(const std::string& entry, const std::string& prefix)
{
    return entry.size() > prefix.size() && entry.compare(0, prefix.size(), prefix) == 0 &&
           entry[prefix.size()] == '\\';
}

const std::string kNoEntry;

const std::string& Search()
{
    if (cache.current == nullptr) {
        return kNoEntry;
    }
    const std::vector<std::string>& entries = cache.current->entries;
    // Entries below one path form one unbroken run of the sorted listing.
    const std::size_t end = std::min(cache.endIndex, entries.size());
    if (cache.nextIndex < end && LiesBelow(entries[cache.nextIndex], cache.prefix)) {
        return entries[cache.nextIndex++];
    }
    return kNoEntry;
}

std::string ChildNameOf(const std::string& entry)
{
    std::string rest = entry.substr(cache.prefix.size());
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

int ReadArchiveNifs(const std::string& path)
{
    c_archiveListing* listing = FindListing(path);
    if (listing == nullptr) {
        listing = &cache.listings.emplace_back();
    }
    listing->entries.clear();
    listing->archiveKey = path;

    CObBsaFile archive;
    archive.Open(ArchiveFilePath(path).c_str());
    const bool keyEndsWithBackslash = !path.empty() && path.back() == '\\';
    ObBsaPosition position;
    while (CObBsaFileRecord* record = archive.FindNextFile(position)) {
        KeepWaiting();
        const char* name = record->GetName();
        if (!IsNifName(name)) {
            continue;
        }
        std::string entry;
        entry.reserve(path.size() + 2 + std::char_traits<char>::length(name) + 64);
        entry = path;
        if (!keyEndsWithBackslash) {
            entry += '\\';
        }
        entry += record->GetFolderPath();
        if (entry.back() != '\\') {
            entry += '\\';
        }
        entry += name;
        listing->entries.push_back(std::move(entry));
    }
    // Every entry starts with the same key and backslash, so the rest decides the order.
    const std::size_t common = path.size() + (keyEndsWithBackslash ? 0 : 1);
    std::sort(listing->entries.begin(), listing->entries.end(), [common](const std::string& a, const std::string& b) {
        return std::string_view(a).substr(common) < std::string_view(b).substr(common);
    });
    return listing->entries.empty() ? 0 : 1;
}

int CountArchiveNifs(const std::string& path)
{
    const c_archiveListing* listing = FindListing(path);
    return listing == nullptr ? 0 : static_cast<int>(listing->entries.size());
}

const std::string& FirstNifUnder(const std::string& path)
{
    cache.current = FindListing(path);
    if (cache.current == nullptr) {
        return kNoEntry;
    }
    cache.prefix = path;
    const std::vector<std::string>& entries = cache.current->entries;
    cache.endIndex = entries.size();
    // Every entry below the path sorts after "path\" and before the first one that does not
    // share that beginning, so the run starts at the first entry not below "path\".
    const std::string start = path + '\\';
    cache.nextIndex = static_cast<std::size_t>(std::lower_bound(entries.begin(), entries.end(), start) - entries.begin());
    return Search();
}

const std::string& NextNifUnder()
{
    return Search();
}

const std::string* FirstChildName(const std::string& path)
{
    childIsFolder = 0;
    const std::string entry = FirstNifUnder(path);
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
        const std::string entry = NextNifUnder();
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
