#pragma once

// Ctrl+C (SIGINT) and SIGTERM call the handler instead of ending the program; the handler
// goes with its first signal, so that a second one ends the program at once.
using c_cancelHandler = void (*)(int signal);
void CatchCancelSignals(c_cancelHandler handler);
// Back to the system's default for both.
void ReleaseCancelSignals();
