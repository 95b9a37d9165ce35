#pragma once

#include <cstdint>

#include "bsa/bsa_file_record.h"
#include "bsa/bsa_folder.h"
#include "bsa/ob_ptr_array.h"
#include "support/ob_file.h"
#include "support/ob_string.h"

// The 36-byte archive header, as stored.
struct ObBsaHeader {
    static constexpr std::uint32_t kSize = 36;
    static constexpr std::uint32_t kCompressedByDefault = 0x4;

    char magic[4] = {'B', 'S', 'A', '\0'};
    std::uint32_t version = 103;
    std::uint32_t folderRecordOffset = 36;
    std::uint32_t archiveFlags = 0;
    std::uint32_t folderCount = 0;
    std::uint32_t fileCount = 0;
    std::uint32_t totalFolderNameLength = 0;
    std::uint32_t totalFileNameLength = 0;
    std::uint32_t fileFlags = 0;
};

// One BSA archive: its header, folders and file records, read by Open. The archive file is
// open only while Open reads it and while a record is extracted.
class CObBsaFile {
public:
    CObBsaFile() = default;
    CObBsaFile(const CObBsaFile&) = delete;
    CObBsaFile& operator=(const CObBsaFile&) = delete;
    virtual ~CObBsaFile() = default;
    // Back to the reset state: default header, no folders, no path.
    virtual void Destroy();

    // Reads the whole directory. Refuses what is not a regular file, and a file whose header
    // is not that of a version 103 or 104 archive. On failure the folders and records read
    // so far remain.
    bool Open(const char* path);
    // The next file record in archive order, or null at the end.
    CObBsaFileRecord* FindNextFile(ObBsaPosition& position) const;

    bool ReadHeader(CObFile& file);
    bool ReadFolders(CObFile& file);
    bool ReadFileNames(CObFile& file);

    // Opens archiveFile on this archive unless an earlier read left it open, so that an
    // operation reading several records opens the archive once.
    bool OpenForReading(CObFile& archiveFile) const;

    const char* GetFilename() const { return path.c_str(); }
    std::int64_t GetFileSize() const { return fileSize; }
    std::int64_t GetFileTime() const { return fileTime; }
    const ObBsaHeader& GetHeader() const { return header; }
    std::uint32_t GetArchiveFlags() const { return header.archiveFlags; }
    std::uint32_t GetFileCount() const { return header.fileCount; }
    int GetNumFolders() const { return folders.GetSize(); }
    CObBsaFolder* GetFolder(int index) const { return folders.GetAt(index); }

private:
    bool ReadFolderRecords(CObFile& file, std::int64_t archiveSize);
    bool ReadFolderBlocks(CObFile& file, std::int64_t archiveSize);

    ObBsaHeader header;
    CObPtrArray<CObBsaFolder> folders;
    std::int32_t nameBlockPosition = 0;
    std::int64_t fileSize = 0;
    std::int64_t fileTime = 0;
    CObString path;
};
