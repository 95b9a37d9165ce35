#include "cli/console_streams.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <memory>

#include <windows.h>
#include <shellapi.h>

#include "support/wide_text.h"

namespace {

struct c_localFree {
    void operator()(wchar_t** memory) const { LocalFree(memory); }
};

// Lets a console run the escape sequences that redraw the progress line.
void EnableEscapeSequences(DWORD stream)
{
    const HANDLE console = GetStdHandle(stream);
    DWORD mode = 0;
    if (console != INVALID_HANDLE_VALUE && GetConsoleMode(console, &mode) != 0) {
        SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    }
}

}  // namespace

// The narrow arguments are in the system's code page; the wide ones are whole.
std::vector<std::string> ProgramArguments(int argc, char** argv)
{
    int count = 0;
    const std::unique_ptr<wchar_t*, c_localFree> wide(CommandLineToArgvW(GetCommandLineW(), &count));
    if (!wide) {
        return std::vector<std::string>(argv + 1, argv + argc);
    }
    std::vector<std::string> arguments;
    for (int index = 1; index < count; ++index) {
        arguments.push_back(Utf8FromWide(wide.get()[index]));
    }
    return arguments;
}

void PrepareStandardStreams()
{
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    SetConsoleOutputCP(CP_UTF8);
    EnableEscapeSequences(STD_ERROR_HANDLE);
}

bool ErrorStreamIsTerminal()
{
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}
