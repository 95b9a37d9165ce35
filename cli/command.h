#pragma once

#include <string>
#include <vector>

// One sub-command of quillmere-cli. Each command file registers itself with a static
// c_cliCommandRegistration, so that adding a command touches no other file.
struct c_cliCommand {
    const char* name;
    const char* usage;  // the arguments after the command's name
    int (*run)(const std::vector<std::string>& args);
};

const std::vector<c_cliCommand>& CliCommands();

struct c_cliCommandRegistration {
    explicit c_cliCommandRegistration(c_cliCommand command);
};

// Exit status for wrong usage.
constexpr int kUsageError = 2;

// Prints "usage: quillmere-cli NAME USAGE" on stderr and returns kUsageError.
int UsageError(const c_cliCommand& command);
