#pragma once

#include <cstdint>
#include <string>

#include "support/ob_file.h"
#include "support/ob_string.h"

class CObBsaFile;
class CObBsaFolder;
struct c_storedEntry;
struct c_storedPlace;

// The state of a walk over all file records of an archive; a walk starts at (0, -1).
struct ObBsaPosition {
    std::int32_t folderIndex = 0;
    std::int32_t fileIndex = -1;
};

// One file of an archive: its name, size, data position and compression toggle.
class CObBsaFileRecord {
public:
    static constexpr std::int32_t kRecordSize = 16;
    static constexpr std::uint32_t kSizeMask = 0x3FFFFFFF;
    static constexpr std::uint32_t kToggleBits = 0xC0000000;
    static constexpr std::uint32_t kToggle = 0x80000000;

    CObBsaFileRecord() = default;
    CObBsaFileRecord(const CObBsaFileRecord&) = delete;
    CObBsaFileRecord& operator=(const CObBsaFileRecord&) = delete;
    virtual ~CObBsaFileRecord() = default;
    virtual void Destroy();

    // Reads the 16-byte record at the file's position.
    bool Read(CObFile& file);
    // Takes the record from its 16 stored bytes.
    void SetFromRecord(const unsigned char* bytes);

    void SetFolder(CObBsaFolder* holder) { folder = holder; }
    void SetName(const char* text, std::int32_t length);

    const char* GetName() const { return name.c_str(); }
    const CObString& GetNameString() const { return name; }
    // Folder name, a backslash, file name. The text stays valid until the next GetFullPath
    // call on any record of this thread.
    const char* GetFullPath() const;
    // Folder name with a trailing backslash; valid until the next GetFolderPath call.
    const char* GetFolderPath() const;
    CObBsaFolder* GetFolder() const { return folder; }
    CObBsaFile* GetArchive() const;

    bool IsCompressed() const;
    std::uint64_t GetHash() const { return hash; }
    std::uint32_t GetRawSize() const { return rawSize; }
    std::uint32_t GetRawOffset() const { return rawOffset; }
    std::uint32_t GetSize() const { return size; }
    std::uint32_t GetOffset() const { return offset; }
    std::uint32_t GetToggle() const { return toggle; }

    // Writes the file's contents to destination; an existing file there is replaced only
    // when the whole entry was written.
    bool ExtractTo(const char* destination);
    // The same, reading through archiveFile: it is opened on first use and left open, so
    // that one operation extracting several records opens the archive once.
    bool ExtractTo(const char* destination, CObFile& archiveFile);
    // The file's contents into memory, read through archiveFile as above; bytes is left
    // alone on failure.
    bool ReadEntry(std::string& bytes, CObFile& archiveFile) const;
    // The file's bytes as stored, not yet inflated, read through archiveFile as above.
    bool ReadStored(c_storedEntry& entry, CObFile& archiveFile) const;
    // Where the file's bytes lie in the archive.
    c_storedPlace StoredPlace() const;

private:
    CObString name;
    std::uint64_t hash = 0;
    std::uint32_t rawSize = 0;
    std::uint32_t rawOffset = 0;
    CObBsaFolder* folder = nullptr;
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
    std::uint32_t toggle = 0;
};
