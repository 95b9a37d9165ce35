#include "bsa/bsa_copy.h"
#include "bsa/bsa_file.h"
#include "support/replacing_file.h"

bool CObBsaFileRecord::ExtractTo(const char* destination)
{
    CObFile input;
    return ExtractTo(destination, input);
}

bool CObBsaFileRecord::ExtractTo(const char* destination, CObFile& archiveFile)
{
    if (GetArchive() == nullptr) {
        return false;
    }
    // The destination comes first, so that a place that cannot take the file is known
    // before the archive is read.
    c_replacingFile output;
    if (!output.Create(destination)) {
        return false;
    }
    std::string contents;
    return ReadEntry(contents, archiveFile) && output.Write(contents.data(), contents.size()) && output.Commit();
}

bool CObBsaFileRecord::ReadStored(c_storedEntry& entry, CObFile& archiveFile) const
{
    const CObBsaFile* archive = GetArchive();
    return archive != nullptr && archive->OpenForReading(archiveFile) &&
           ReadStoredEntry(archiveFile, StoredPlace(), entry);
}

c_storedPlace CObBsaFileRecord::StoredPlace() const
{
    return {offset, size, IsCompressed()};
}

bool CObBsaFile::OpenForReading(CObFile& archiveFile) const
{
    // A file left open by an earlier read starts as a freshly opened one would.
    archiveFile.ClearError();
    return archiveFile.IsOpen() || archiveFile.Open(GetFilename(), "rb");
}

bool CObBsaFileRecord::ReadEntry(std::string& bytes, CObFile& archiveFile) const
{
    c_storedEntry entry;
    std::string contents;
    if (!ReadStored(entry, archiveFile) || !DecodeEntry(std::move(entry), contents)) {
        return false;
    }
    bytes = std::move(contents);
    return true;
}
