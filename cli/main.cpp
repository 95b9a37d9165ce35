#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/bash_completion.h"
#include "cli/command_help.h"
#include "cli/commands.h"
#include "cli/console_streams.h"
#include "cli/error_output.h"
#include "cli/man_page.h"

namespace {

// The commands offered, in the order the usage lists them.
const c_cliCommand* const kCommands[] = {
    &kListCommand, &kUnpackCommand, &kTexturesCommand, &kNifsCommand, &kExtractCommand, &kInspectCommand, &kPlacesCommand, &kPackCommand, &kGameFolderCommand,
};

const c_cliCommand* FindCommand(const std::string& name)
{
    for (const c_cliCommand* command : kCommands) {
        if (name == command->name) {
            return command;
        }
    }
    return nullptr;
}

int ProgramUsageError(const std::string& problem)
{
    PrintError(problem);
    PrintProgramUsage(kCommands, stderr);
    return kUsageError;
}

// "help" alone gives the program's usage, "help COMMAND" the command's help.
int RunHelp(const std::vector<std::string>& args)
{
    if (args.size() == 1) {
        PrintProgramUsage(kCommands, stdout);
        return kSucceeded;
    }
    if (args.size() > 2) {
        return ProgramUsageError("help: unexpected argument '" + args[2] + "'");
    }
    const c_cliCommand* command = FindCommand(args[1]);
    if (command == nullptr) {
        return ProgramUsageError("help: unknown command '" + args[1] + "'");
    }
    PrintCommandHelp(*command, stdout);
    return kSucceeded;
}

int RunCommand(const c_cliCommand& command, const std::vector<std::string>& args)
{
    const c_parsedArguments parsed = ParseArguments(command, args);
    switch (parsed.outcome) {
    case c_parsedArguments::c_outcome::Help:
        PrintCommandHelp(command, stdout);
        return kSucceeded;
    case c_parsedArguments::c_outcome::Wrong:
        return UsageError(command, parsed.problem);
    case c_parsedArguments::c_outcome::Run:
        break;
    }
    return command.run(parsed.arguments);
}

int Dispatch(const std::vector<std::string>& args)
{
    if (args.empty()) {
        PrintProgramUsage(kCommands, stderr);
        return kUsageError;
    }
    const std::string& first = args.front();
    if (first == "help" || first == "--help" || first == "-h") {
        return RunHelp(args);
    }
    if (first == "--version") {
        if (args.size() > 1) {
            return ProgramUsageError("--version: unexpected argument '" + args[1] + "'");
        }
        std::printf("%s %s\n", kProgramName, QM_VERSION);
        return kSucceeded;
    }
    // For the build, which makes the manual page and the bash completion from the same table
    // as the help; not offered to users, so not in the usage.
    if (args.size() == 1 && first == "--man-page") {
        PrintManPage(kCommands, stdout);
        return kSucceeded;
    }
    if (args.size() == 1 && first == "--bash-completion") {
        PrintBashCompletion(kCommands, stdout);
        return kSucceeded;
    }
    if (const c_cliCommand* command = FindCommand(first)) {
        return RunCommand(*command, std::vector<std::string>(args.begin() + 1, args.end()));
    }
    if (first.starts_with("-")) {
        return ProgramUsageError("unknown option '" + first + "'");
    }
    return ProgramUsageError("unknown command '" + first + "'");
}

// No input may abort the program: what still escapes a command ends it with a message.
int GuardedDispatch(const std::vector<std::string>& args)
{
    try {
        return Dispatch(args);
    } catch (const std::exception& error) {
        PrintError(error.what());
    } catch (...) {
        PrintError("unexpected failure");
    }
    return kRefused;
}

// Output that could not be written is a failure, even when the command itself succeeded.
int AfterOutput(int exitStatus)
{
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        const int reason = errno;
        PrintError(std::string("cannot write the output") + (reason != 0 ? std::string(": ") + std::strerror(reason) : ""));
        return exitStatus == kSucceeded ? kRefused : exitStatus;
    }
    return exitStatus;
}

}  // namespace

int main(int argc, char** argv)
{
    std::setlocale(LC_COLLATE, "");
    PrepareStandardStreams();
    return AfterOutput(GuardedDispatch(ProgramArguments(argc, argv)));
}
