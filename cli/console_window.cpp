#include "cli/console_window.h"

#include <chrono>
#include <cstdio>

#include "cli/console_progress.h"
#include "cli/console_streams.h"
#include "cli/error_output.h"

c_consoleWindow::c_consoleWindow(bool printStatusLines)
    : printStatus(printStatusLines), showProgress(!printStatusLines && ErrorStreamIsTerminal())
{
}

c_consoleWindow::~c_consoleWindow()
{
    ClearProgressLine();
}

void c_consoleWindow::ClearProgressLine()
{
    if (progressShown) {
        std::fputs("\r\033[K", stderr);
        progressShown = false;
    }
}

void c_consoleWindow::SetStatusText(const std::string& text)
{
    lastStatus = text;
    if (printStatus) {
        std::fprintf(stderr, "%s\n", text.c_str());
    } else {
        ShowProgress(text);
    }
}

void c_consoleWindow::ShowProgress(const std::string& text)
{
    // A terminal shows at most some ten lines a second: drawing each step of a long run
    // would cost more than the step.
    const auto now = std::chrono::steady_clock::now();
    if (showProgress && progressShown && now - lastProgress < std::chrono::milliseconds(100)) {
        return;
    }
    lastProgress = now;
    if (showProgress) {
        std::fprintf(stderr, "\r\033[K%.*s", 150, text.c_str());
        std::fflush(stderr);
        progressShown = true;
    }
}

void c_consoleWindow::ShowErrorBox(const std::string& text, const std::string&)
{
    ClearProgressLine();
    PrintError(text);
}

void c_consoleWindow::ShowInfoBox(const std::string& text)
{
    ClearProgressLine();
    PrintError(text);
}

void c_consoleWindow::RunWork(const std::function<void(c_progress&)>& work)
{
    c_consoleProgress progress(*this);
    work(progress);
}
