#pragma once

#include <cstdio>
#include <span>

#include "cli/command.h"

// The manual page quillmere-cli(1), in the man macros, made from the same table as the help,
// so that the two say the same.
void PrintManPage(std::span<const c_cliCommand* const> commands, std::FILE* out);
