#include <cstdio>
#include <string>
#include <vector>

#include "cli/command.h"
#include "extract/nif_scan.h"

namespace {

int RunTextures(const std::vector<std::string>& args);

const c_cliCommand kTextures{"textures", "NIF ...", RunTextures};
const c_cliCommandRegistration kRegistration(kTextures);

// One line per texture name: the NIF path as given, a tab, the name exactly as stored.
int RunTextures(const std::vector<std::string>& args)
{
    if (args.empty()) {
        return UsageError(kTextures);
    }
    c_nifScan& scanner = NifScanner();
    bool anyFailed = false;
    for (const std::string& path : args) {
        bool found = scanner.Start(path);
        if (!scanner.LastError().empty()) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), scanner.LastError().c_str());
            anyFailed = true;
            continue;
        }
        for (; found; found = scanner.Next()) {
            const std::string name = scanner.Current();
            std::fwrite(path.data(), 1, path.size(), stdout);
            std::fputc('\t', stdout);
            std::fwrite(name.data(), 1, name.size(), stdout);
            std::fputc('\n', stdout);
        }
    }
    return anyFailed ? 1 : 0;
}

}  // namespace
