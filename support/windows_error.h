#pragma once

// The errno value closest to a Windows error code, so that failures of Windows' own calls
// are reported with the same texts as those of the C library's.
int ErrnoFromWindowsError(unsigned long code);

// Sets errno from GetLastError().
void SetErrnoFromLastError();
