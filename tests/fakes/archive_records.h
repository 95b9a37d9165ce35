#pragma once

#include <map>
#include <string>

#include "bsa/bsa_file.h"
#include "support/ob_file.h"

// Every record of an archive: its path as stored, to its contents; none when it cannot be
// opened.
inline std::map<std::string, std::string> ArchiveRecords(const std::string& archivePath)
{
    std::map<std::string, std::string> records;
    CObBsaFile archive;
    CObFile input;
    if (!archive.Open(archivePath.c_str())) {
        return records;
    }
    ObBsaPosition position;
    while (const CObBsaFileRecord* record = archive.FindNextFile(position)) {
        std::string contents;
        record->ReadEntry(contents, input);
        records[record->GetFullPath()] = contents;
    }
    return records;
}
