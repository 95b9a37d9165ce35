#include "bsa/bsa_file_record.h"

#include <cinttypes>
#include <string>

#include "bsa/bsa_file.h"
#include "bsa/bsa_folder.h"
#include "bsa/little_endian.h"
#include "support/ob_log_file.h"

void CObBsaFileRecord::Destroy()
{
    name.Empty();
    hash = 0;
    rawSize = 0;
    rawOffset = 0;
    folder = nullptr;
    offset = 0;
    size = 0;
    toggle = 0;
}

bool CObBsaFileRecord::Read(CObFile& file)
{
    SystemLog().Printf("\t\tRead BsaRecord: 0x%08" PRIX64, file.Tell64());
    unsigned char bytes[kRecordSize];
    if (!file.Read(bytes, kRecordSize)) {
        return false;
    }
    SetFromRecord(bytes);
    return true;
}

void CObBsaFileRecord::SetFromRecord(const unsigned char* bytes)
{
    hash = LoadLittleEndian<std::uint64_t>(bytes);
    rawSize = LoadLittleEndian<std::uint32_t>(bytes + 8);
    rawOffset = LoadLittleEndian<std::uint32_t>(bytes + 12);
    offset = rawOffset;
    size = rawSize & kSizeMask;
    toggle = (rawSize & kToggleBits) != 0 ? kToggle : 0;
}

void CObBsaFileRecord::SetName(const char* text, std::int32_t length)
{
    name.Assign(text, length);
}

const char* CObBsaFileRecord::GetFullPath() const
{
    if (folder == nullptr) {
        return name.c_str();
    }
    // One text per operation, as callers copy it at once; records stay small without it.
    thread_local std::string fullPath;
    const CObString& folderName = folder->GetNameString();
    fullPath.assign(folderName.str());
    if (!fullPath.empty() && fullPath.back() != '\\') {
        fullPath.push_back('\\');
    }
    fullPath.append(name.str());
    return fullPath.c_str();
}

const char* CObBsaFileRecord::GetFolderPath() const
{
    if (folder == nullptr) {
        return "";
    }
    thread_local std::string folderPath;
    folderPath.assign(folder->GetNameString().str());
    if (!folderPath.empty()) {
        folderPath.push_back('\\');
    }
    return folderPath.c_str();
}

CObBsaFile* CObBsaFileRecord::GetArchive() const
{
    return folder == nullptr ? nullptr : folder->GetArchive();
}

bool CObBsaFileRecord::IsCompressed() const
{
    const CObBsaFile* archive = GetArchive();
    if (archive != nullptr && (archive->GetArchiveFlags() & ObBsaHeader::kCompressedByDefault) != 0) {
        return toggle == 0;
    }
    return toggle != 0;
}
