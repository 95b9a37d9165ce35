#include "bsa/bsa_folder.h"

#include <algorithm>
#include <cinttypes>

#include "bsa/bsa_directory_reader.h"
#include "bsa/little_endian.h"
#include "support/ob_log_file.h"

void CObBsaFolder::Destroy()
{
    hash = 0;
    fileCount = 0;
    offset = 0;
    archive = nullptr;
    name.Empty();
    files.Destroy();
}

bool CObBsaFolder::ReadRecord(CObFile& file)
{
    unsigned char bytes[kRecordSize];
    if (!file.Read(bytes, kRecordSize)) {
        return false;
    }
    SetFromRecord(bytes);
    return true;
}

void CObBsaFolder::SetFromRecord(const unsigned char* bytes)
{
    hash = LoadLittleEndian<std::uint64_t>(bytes);
    fileCount = LoadLittleEndian<std::uint32_t>(bytes + 8);
    offset = LoadLittleEndian<std::uint32_t>(bytes + 12);
}

std::int64_t CObBsaFolder::ClaimedBlockLength(unsigned char nameLength) const
{
    return 1 + static_cast<std::int64_t>(nameLength) +
           static_cast<std::int64_t>(fileCount) * CObBsaFileRecord::kRecordSize;
}

bool CObBsaFolder::ReadContents(c_bsaDirectoryReader& reader, std::int64_t position, std::int64_t& blockEnd)
{
    unsigned char nameLength = 0;
    if (!reader.Read(position, &nameLength, 1)) {
        return false;
    }
    ++position;
    name.Empty();
    if (nameLength > 0) {
        char text[256];
        if (!reader.Read(position, text, nameLength)) {
            return false;
        }
        name.Append(text, nameLength - 1);
        position += nameLength;
    }
    if (!ReadFileRecords(reader, position)) {
        return false;
    }
    blockEnd = position + static_cast<std::int64_t>(fileCount) * CObBsaFileRecord::kRecordSize;
    return true;
}

bool CObBsaFolder::ReadFileRecords(c_bsaDirectoryReader& reader, std::int64_t position)
{
    // Room only for the records the file can hold, and one more whose read then fails.
    const std::int64_t available = reader.BytesFrom(position) / CObBsaFileRecord::kRecordSize + 1;
    files.Reserve(static_cast<std::int32_t>(std::min<std::int64_t>(fileCount, available)));
    CObLogFile& log = SystemLog();
    for (std::uint32_t index = 0; index < fileCount; ++index) {
        auto* record = new CObBsaFileRecord;
        files.Add(record);
        record->SetFolder(this);
        log.Printf("\t\tRead BsaRecord: 0x%08" PRIX64, static_cast<std::uint64_t>(position));
        unsigned char bytes[CObBsaFileRecord::kRecordSize];
        if (!reader.Read(position, bytes, CObBsaFileRecord::kRecordSize)) {
            return false;
        }
        record->SetFromRecord(bytes);
        position += CObBsaFileRecord::kRecordSize;
    }
    return true;
}

CObBsaFileRecord* CObBsaFolder::FindNextFile(ObBsaPosition& position) const
{
    ++position.fileIndex;
    return files.GetAt(position.fileIndex);
}
