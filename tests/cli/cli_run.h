#pragma once

// RunCli(folder, args, environment): runs the built quillmere-cli in the folder and keeps
// what it printed. Each system starts programs its own way.
#ifdef _WIN32
#include "tests/cli/cli_run_win.h"
#else
#include "tests/cli/cli_run_posix.h"
#endif
