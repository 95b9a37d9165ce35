#include "cli/console_progress.h"

#include <csignal>
#include <cstdio>

#include "cli/cancel_signals.h"
#include "cli/console_window.h"

namespace {

volatile std::sig_atomic_t cancellingSignal = 0;

extern "C" void OnCancelSignal(int signal)
{
    cancellingSignal = signal;
}

}  // namespace

c_consoleProgress::c_consoleProgress(c_consoleWindow& console) : window(console)
{
    CatchCancelSignals(OnCancelSignal);
}

c_consoleProgress::~c_consoleProgress()
{
    ReleaseCancelSignals();
}

void c_consoleProgress::SetTotal(int workTotal)
{
    total = workTotal;
}

void c_consoleProgress::Step(int done, const std::string& item)
{
    if (total > 0) {
        window.ShowProgress("[" + std::to_string(done) + "/" + std::to_string(total) + "] " + item);
    } else {
        window.ShowProgress("[" + std::to_string(done) + "] " + item);
    }
}

void c_consoleProgress::Status(const std::string& text)
{
    window.SetStatusText(text);
}

bool c_consoleProgress::CancelRequested()
{
    return cancellingSignal != 0;
}

int c_consoleProgress::CancellingSignal()
{
    return static_cast<int>(cancellingSignal);
}

int c_consoleProgress::ExitStatusForSignal(int signal)
{
    return 128 + signal;
}
