#include "cli/archive_errors.h"

#include "bsa/bsa_file.h"

bool OpenArchive(CObBsaFile& archive, const std::string& path, std::string& problem)
{
    ForgetErrors();
    if (archive.Open(path.c_str())) {
        return true;
    }
    problem = LastErrorText();
    return false;
}
