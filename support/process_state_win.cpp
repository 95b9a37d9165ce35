#include "support/process_state.h"

#include <windows.h>

long CurrentProcessId()
{
    return static_cast<long>(GetCurrentProcessId());
}

// A process that cannot be opened for another reason than not being there counts as
// running, so that its files stay.
bool IsProcessRunning(long process)
{
    const HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(process));
    if (handle == nullptr) {
        return GetLastError() != ERROR_INVALID_PARAMETER;
    }
    DWORD code = 0;
    const bool running = GetExitCodeProcess(handle, &code) == 0 || code == STILL_ACTIVE;
    CloseHandle(handle);
    return running;
}
