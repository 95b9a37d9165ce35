#include "bsa/bsa_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "bsa/bsa_directory_reader.h"
#include "bsa/little_endian.h"
#include "support/ob_error_handler.h"
#include "support/ob_log_file.h"
#include "support/utf8_path.h"

namespace {

constexpr std::int32_t kEndOfFile = 5;

constexpr char kMagic[4] = {'B', 'S', 'A', '\0'};
// 103 is the game's own version; 104 lays out its records the same way. Later versions
// lay them out differently and would be misread.
constexpr std::uint32_t kGameVersion = 103;
constexpr std::uint32_t kSameLayoutVersion = 104;

// A folder would be read as an archive of no bytes and a FIFO as an endless one (opening
// it would even wait for a writer). A path that cannot be looked at is left to the open.
bool IsOtherThanRegularFile(const char* path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(PathFromUtf8(path), error);
    return !error && !std::filesystem::is_regular_file(status);
}

// Folder blocks met so far, sorted by start; a block that overlaps one of them would let
// a hostile archive read the same bytes into records again and again.
class c_blockSet {
public:
    bool Overlaps(std::int64_t start, std::int64_t end) const
    {
        const auto next = std::lower_bound(blocks.begin(), blocks.end(), start,
                                           [](const std::pair<std::int64_t, std::int64_t>& block,
                                              std::int64_t value) { return block.first < value; });
        if (next != blocks.end() && next->first < end) {
            return true;
        }
        return next != blocks.begin() && std::prev(next)->second > start;
    }

    void Add(std::int64_t start, std::int64_t end)
    {
        const auto next = std::lower_bound(blocks.begin(), blocks.end(), std::make_pair(start, end));
        blocks.insert(next, {start, end});
    }

private:
    std::vector<std::pair<std::int64_t, std::int64_t>> blocks;
};

}  // namespace

void CObBsaFile::Destroy()
{
    header = ObBsaHeader{};
    folders.Destroy();
    nameBlockPosition = 0;
    fileSize = 0;
    fileTime = 0;
    path.Empty();
}

bool CObBsaFile::Open(const char* archivePath)
{
    Destroy();
    if (archivePath != nullptr && IsOtherThanRegularFile(archivePath)) {
        return AddGeneralError("Not a regular file!");
    }
    CObFile file;
    if (!file.Open(archivePath, "rb")) {
        return false;
    }
    const bool result = ReadHeader(file) && ReadFolders(file) && ReadFileNames(file);
    file.Close();
    if (result) {
        path.Assign(archivePath);
        GetFileInfo(archivePath, fileSize, fileTime);
    }
    return result;
}

bool CObBsaFile::ReadHeader(CObFile& file)
{
    unsigned char bytes[ObBsaHeader::kSize];
    if (!file.Read(bytes, ObBsaHeader::kSize)) {
        return false;
    }
    std::memcpy(header.magic, bytes, sizeof header.magic);
    header.version = LoadLittleEndian<std::uint32_t>(bytes + 4);
    header.folderRecordOffset = LoadLittleEndian<std::uint32_t>(bytes + 8);
    header.archiveFlags = LoadLittleEndian<std::uint32_t>(bytes + 12);
    header.folderCount = LoadLittleEndian<std::uint32_t>(bytes + 16);
    header.fileCount = LoadLittleEndian<std::uint32_t>(bytes + 20);
    header.totalFolderNameLength = LoadLittleEndian<std::uint32_t>(bytes + 24);
    header.totalFileNameLength = LoadLittleEndian<std::uint32_t>(bytes + 28);
    header.fileFlags = LoadLittleEndian<std::uint32_t>(bytes + 32);
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) {
        return AddGeneralError("Not a BSA archive!");
    }
    if (header.version != kGameVersion && header.version != kSameLayoutVersion) {
        return AddGeneralError("Unsupported BSA version %u!", header.version);
    }
    return true;
}

bool CObBsaFile::ReadFolders(CObFile& file)
{
    std::int64_t archiveSize = 0;
    if (!file.GetSize64(archiveSize)) {
        return false;
    }
    return ReadFolderRecords(file, archiveSize) && ReadFolderBlocks(file, archiveSize);
}

bool CObBsaFile::ReadFolderRecords(CObFile& file, std::int64_t archiveSize)
{
    c_bsaDirectoryReader reader(file, archiveSize);
    const std::int64_t start = header.folderRecordOffset;
    const std::int64_t complete =
        std::min<std::int64_t>(header.folderCount, reader.BytesFrom(start) / CObBsaFolder::kRecordSize);
    if (!reader.Load(start, start + complete * CObBsaFolder::kRecordSize)) {
        return false;
    }
    folders.Reserve(static_cast<std::int32_t>(std::min<std::int64_t>(complete + 1, INT32_MAX)));
    for (std::uint32_t index = 0; index < header.folderCount; ++index) {
        auto* folder = new CObBsaFolder;
        folders.Add(folder);
        folder->SetArchive(this);
        unsigned char bytes[CObBsaFolder::kRecordSize];
        if (!reader.Read(start + static_cast<std::int64_t>(index) * CObBsaFolder::kRecordSize, bytes,
                         CObBsaFolder::kRecordSize)) {
            return false;
        }
        folder->SetFromRecord(bytes);
    }
    return true;
}

bool CObBsaFile::ReadFolderBlocks(CObFile& file, std::int64_t archiveSize)
{
    nameBlockPosition = 0;
    const std::int64_t nameBlockLength = header.totalFileNameLength;

    // One read covers every folder block as far as the stored counts claim it.
    c_bsaDirectoryReader reader(file, archiveSize);
    std::int64_t regionStart = INT64_MAX;
    std::int64_t regionEnd = 0;
    for (const CObBsaFolder* folder : folders) {
        if (folder->GetOffset() < nameBlockLength) {
            break;
        }
        const std::int64_t start = folder->GetOffset() - nameBlockLength;
        regionStart = std::min(regionStart, start);
        regionEnd = std::max(regionEnd, start + folder->ClaimedBlockLength(255));
    }
    if (regionStart < regionEnd && !reader.Load(regionStart, regionEnd)) {
        return false;
    }

    c_blockSet blocks;
    for (CObBsaFolder* folder : folders) {
        if (folder->GetOffset() < nameBlockLength) {
            return AddGeneralError("Bad folder offset in BSA file!");
        }
        const std::int64_t start = folder->GetOffset() - nameBlockLength;
        unsigned char nameLength = 0;
        if (!reader.Read(start, &nameLength, 1)) {
            return false;
        }
        const std::int64_t claimedEnd = start + folder->ClaimedBlockLength(nameLength);
        if (blocks.Overlaps(start, claimedEnd)) {
            return AddGeneralError("Bad folder offset in BSA file!");
        }
        blocks.Add(start, claimedEnd);
        std::int64_t blockEnd = 0;
        if (!folder->ReadContents(reader, start, blockEnd)) {
            return false;
        }
        if (blockEnd > INT32_MAX) {
            errno = EOVERFLOW;
            return AddSystemError("Failed to get current file position!");
        }
        nameBlockPosition = std::max(nameBlockPosition, static_cast<std::int32_t>(blockEnd));
    }
    return true;
}

bool CObBsaFile::ReadFileNames(CObFile& file)
{
    const std::uint32_t length = header.totalFileNameLength;
    if (length == 0) {
        return true;
    }
    std::int64_t archiveSize = 0;
    if (!file.GetSize64(archiveSize) || !file.Seek(nameBlockPosition)) {
        return false;
    }
    // A block that cannot be in the file is refused before any room is made for it.
    if (static_cast<std::int64_t>(nameBlockPosition) + length > archiveSize) {
        return AddUserError(kEndOfFile, nullptr);
    }
    const auto block = std::make_unique_for_overwrite<char[]>(length);
    if (!file.Read(block.get(), static_cast<std::int32_t>(length))) {
        return false;
    }

    CObLogFile& log = SystemLog();
    ObBsaPosition position;
    std::uint64_t consumed = 0;
    for (std::uint32_t index = 0; index < header.fileCount; ++index) {
        CObBsaFileRecord* record = FindNextFile(position);
        if (record == nullptr) {
            return AddGeneralError("Mismatch of filename and file record counts!");
        }
        if (consumed >= length) {
            return AddGeneralError("Exceeded the filename buffer size!");
        }
        const char* text = block.get() + consumed;
        const std::size_t nameLength = strnlen(text, static_cast<std::size_t>(length - consumed));
        record->SetName(text, static_cast<std::int32_t>(nameLength));
        log.Printf("File: '%s', %d", record->GetName(), static_cast<int>(nameLength) + 1);
        consumed += nameLength + 1;
    }
    return true;
}

CObBsaFileRecord* CObBsaFile::FindNextFile(ObBsaPosition& position) const
{
    if (position.folderIndex < 0) {
        return nullptr;
    }
    while (position.folderIndex < folders.GetSize()) {
        if (CObBsaFileRecord* record = folders.GetAt(position.folderIndex)->FindNextFile(position)) {
            return record;
        }
        ++position.folderIndex;
        position.fileIndex = -1;
    }
    return nullptr;
}
