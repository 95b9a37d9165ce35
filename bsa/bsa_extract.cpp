#include "bsa/bsa_copy.h"
#include "bsa/bsa_file.h"
#include "support/replacing_file.h"

bool CObBsaFileRecord::ExtractTo(const char* destination)
{
    const CObBsaFile* archive = GetArchive();
    if (archive == nullptr) {
        return false;
    }
    c_replacingFile output;
    if (!output.Create(destination)) {
        return false;
    }
    CObFile input;
    if (!input.Open(archive->GetFilename(), "rb") || !input.Seek64(offset)) {
        return false;
    }
    const bool copied = IsCompressed() ? CopyInflated(output.File(), input, size) : CopyRaw(output.File(), input, size);
    input.Close();
    return copied && output.Commit();
}
