#include "cli/cancel_signals.h"

#include <csignal>

// The C library turns Ctrl+C on the console into SIGINT and resets the handler before it
// calls it, as SA_RESETHAND does. SIGTERM is only ever raised by the program itself.
void CatchCancelSignals(c_cancelHandler handler)
{
    std::signal(SIGINT, handler);
    std::signal(SIGTERM, handler);
}

void ReleaseCancelSignals()
{
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}
