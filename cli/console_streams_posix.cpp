#include "cli/console_streams.h"

#include <unistd.h>

std::vector<std::string> ProgramArguments(int argc, char** argv)
{
    return std::vector<std::string>(argv + 1, argv + argc);
}

void PrepareStandardStreams() {}

bool ErrorStreamIsTerminal()
{
    return isatty(STDERR_FILENO) == 1;
}
