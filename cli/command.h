#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One option of a command, as parsed and as its help shows it.
struct c_cliOption {
    const char* name;   // "--game"
    const char* value;  // what the option takes ("DATA"); null for a switch
    bool required;
    const char* help;   // one line
    const char* unlessGiven = nullptr;  // a required option may be left out when this one is given
    const char* onlyWith = nullptr;     // the option may only be given together with this one
};

// One argument after the options (the last one may repeat, as in "PATH ...").
struct c_cliOperand {
    const char* name;
    const char* help;  // one line
};

// What a command line gave a command: each option given (a switch with an empty value; the
// last one given counts) and the arguments in their order.
struct c_cliArguments {
    std::map<std::string, std::string, std::less<>> options;
    std::vector<std::string> operands;

    bool Has(std::string_view option) const { return options.contains(option); }
    // Empty when the option was not given.
    std::string Value(std::string_view option) const;
};

// One sub-command of quillmere-cli; main.cpp lists the commands it offers.
struct c_cliCommand {
    const char* name;
    const char* usage;    // the arguments after the command's name
    const char* summary;  // what the command does, one line
    std::span<const c_cliOption> options;
    std::span<const c_cliOperand> operands;
    std::size_t minOperands;
    std::size_t maxOperands;
    // Called with arguments that fit the options and the operand counts.
    int (*run)(const c_cliArguments& arguments);
};

constexpr std::size_t kAnyNumber = static_cast<std::size_t>(-1);

inline constexpr const char* kProgramName = "quillmere-cli";

// Exit statuses every command shares.
constexpr int kSucceeded = 0;
constexpr int kRefused = 1;
constexpr int kUsageError = 2;
