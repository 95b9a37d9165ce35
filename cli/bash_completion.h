#pragma once

#include <cstdio>
#include <span>

#include "cli/command.h"

// A bash completion script for quillmere-cli, made from the same table as the help: the
// commands' names, each command's options, the values an option offers ("de|en") and file
// names for everything else.
void PrintBashCompletion(std::span<const c_cliCommand* const> commands, std::FILE* out);
