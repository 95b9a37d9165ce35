#include <cstdio>
#include <string>
#include <vector>

#include "bsa/bsa_file.h"
#include "cli/archive_errors.h"
#include "cli/command.h"

namespace {

int RunList(const std::vector<std::string>& args);

const c_cliCommand kListCommand{"list", "ARCHIVE", RunList};
const c_cliCommandRegistration registration(kListCommand);

// One line per file record in archive order: the path as stored, the data length and
// whether the data is compressed, separated by tabs.
int RunList(const std::vector<std::string>& args)
{
    if (args.size() != 1) {
        return UsageError(kListCommand);
    }
    ForgetErrors();
    CObBsaFile archive;
    if (!archive.Open(args[0].c_str())) {
        std::fprintf(stderr, "quillmere-cli: %s: %s\n", args[0].c_str(), LastErrorText().c_str());
        return 1;
    }
    std::string out;
    ObBsaPosition position;
    while (const CObBsaFileRecord* record = archive.FindNextFile(position)) {
        out += record->GetFullPath();
        out += '\t';
        out += std::to_string(record->GetSize());
        out += record->IsCompressed() ? "\tcompressed\n" : "\tstored\n";
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace
