#pragma once

#include <cstdint>

#include "bsa/bsa_file_record.h"
#include "bsa/ob_ptr_array.h"
#include "support/ob_file.h"
#include "support/ob_string.h"

class c_bsaDirectoryReader;

// One folder of an archive: its stored record, its name and its file records.
class CObBsaFolder {
public:
    static constexpr std::int32_t kRecordSize = 16;

    CObBsaFolder() = default;
    CObBsaFolder(const CObBsaFolder&) = delete;
    CObBsaFolder& operator=(const CObBsaFolder&) = delete;
    virtual ~CObBsaFolder() = default;
    virtual void Destroy();

    // Reads the 16-byte folder record at the file's position.
    bool ReadRecord(CObFile& file);
    void SetFromRecord(const unsigned char* bytes);
    // Reads the folder block at position: the name, then the file records.
    bool ReadContents(c_bsaDirectoryReader& reader, std::int64_t position, std::int64_t& blockEnd);
    bool ReadFileRecords(c_bsaDirectoryReader& reader, std::int64_t position);
    // The folder block's length as the stored counts claim it, given its name length byte.
    std::int64_t ClaimedBlockLength(unsigned char nameLength) const;

    // Steps position.fileIndex; null once it passes the last record.
    CObBsaFileRecord* FindNextFile(ObBsaPosition& position) const;

    void SetArchive(CObBsaFile* holder) { archive = holder; }
    CObBsaFile* GetArchive() const { return archive; }
    const char* GetName() const { return name.c_str(); }
    const CObString& GetNameString() const { return name; }
    int GetNumFiles() const { return files.GetSize(); }
    CObBsaFileRecord* GetFile(int index) const { return files.GetAt(index); }
    std::uint64_t GetHash() const { return hash; }
    std::uint32_t GetFileCount() const { return fileCount; }
    std::uint32_t GetOffset() const { return offset; }

private:
    std::uint64_t hash = 0;
    std::uint32_t fileCount = 0;
    std::uint32_t offset = 0;
    CObString name;
    CObPtrArray<CObBsaFileRecord> files;
    CObBsaFile* archive = nullptr;
};
