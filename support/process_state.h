#pragma once

// This process's id, and whether another process still runs: temporary files carry the
// id of the process writing them, so that the leftovers of a killed one can be told apart.
long CurrentProcessId();
bool IsProcessRunning(long process);
