#include "bsa/bsa_copy.h"
#include "bsa/bsa_file.h"
#include "support/replacing_file.h"

bool CObBsaFileRecord::ExtractTo(const char* destination)
{
    CObFile input;
    return ExtractTo(destination, input, nullptr);
}

bool CObBsaFileRecord::ExtractTo(const char* destination, CObFile& archiveFile, c_keptBytes* kept)
{
    const CObBsaFile* archive = GetArchive();
    if (archive == nullptr) {
        return false;
    }
    c_replacingFile output;
    if (!output.Create(destination)) {
        return false;
    }
    // A file left open by an earlier record starts as a freshly opened one would.
    archiveFile.ClearError();
    if ((!archiveFile.IsOpen() && !archiveFile.Open(archive->GetFilename(), "rb")) || !archiveFile.Seek64(offset)) {
        return false;
    }
    const bool copied = IsCompressed() ? CopyInflated(output.File(), archiveFile, size, kept)
                                       : CopyRaw(output.File(), archiveFile, size, kept);
    return copied && output.Commit();
}
