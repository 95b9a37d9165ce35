#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/command.h"

namespace {

std::vector<c_cliCommand>& Registry()
{
    static std::vector<c_cliCommand> commands;
    return commands;
}

void PrintUsage(std::FILE* out)
{
    std::fprintf(out, "usage:\n");
    for (const c_cliCommand& command : Registry()) {
        std::fprintf(out, "  quillmere-cli %s %s\n", command.name, command.usage);
    }
}

}  // namespace

const std::vector<c_cliCommand>& CliCommands()
{
    return Registry();
}

c_cliCommandRegistration::c_cliCommandRegistration(c_cliCommand command)
{
    Registry().push_back(command);
}

int UsageError(const c_cliCommand& command)
{
    std::fprintf(stderr, "usage: quillmere-cli %s %s\n", command.name, command.usage);
    return kUsageError;
}

int main(int argc, char** argv)
{
    std::setlocale(LC_COLLATE, "");
    if (argc < 2) {
        PrintUsage(stderr);
        return kUsageError;
    }
    const std::string name = argv[1];
    if (name == "help" || name == "--help" || name == "-h") {
        PrintUsage(stdout);
        return 0;
    }
    for (const c_cliCommand& command : Registry()) {
        if (name == command.name) {
            return command.run(std::vector<std::string>(argv + 2, argv + argc));
        }
    }
    std::fprintf(stderr, "quillmere-cli: unknown command '%s'\n", name.c_str());
    PrintUsage(stderr);
    return kUsageError;
}
