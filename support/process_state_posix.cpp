#include "support/process_state.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

long CurrentProcessId()
{
    static const long id = static_cast<long>(::getpid());
    return id;
}

bool IsProcessRunning(long process)
{
    return ::kill(static_cast<pid_t>(process), 0) == 0 || errno != ESRCH;
}
