#include "cli/cancel_signals.h"

#include <csignal>

namespace {

void Install(int signal, c_cancelHandler handler, int flags)
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(signal, &action, nullptr);
}

}  // namespace

void CatchCancelSignals(c_cancelHandler handler)
{
    Install(SIGINT, handler, SA_RESETHAND);
    Install(SIGTERM, handler, SA_RESETHAND);
}

void ReleaseCancelSignals()
{
    Install(SIGINT, SIG_DFL, 0);
    Install(SIGTERM, SIG_DFL, 0);
}
