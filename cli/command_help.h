#pragma once

#include <cstdio>
#include <span>

#include "cli/command.h"

// One line of a help table: a term ("--game DATA", "-h, --help") and what it does.
struct c_helpRow {
    const char* term;
    const char* text;
};

// The options every command takes besides its own, as each command's help ends with them.
std::span<const c_helpRow> CommonOptionRows();

// The program's forms besides its commands ("help [COMMAND]", "--version"): the arguments
// after the program's name and what the form does.
std::span<const c_helpRow> ProgramForms();

// "usage: quillmere-cli NAME USAGE".
void PrintUsageLine(const c_cliCommand& command, std::FILE* out);

// The usage line, the summary and one line for each argument and option.
void PrintCommandHelp(const c_cliCommand& command, std::FILE* out);

// The usage of every command in the order given, of help and of --version.
void PrintProgramUsage(std::span<const c_cliCommand* const> commands, std::FILE* out);
