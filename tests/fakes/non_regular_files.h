#pragma once

#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#endif

// Files that are not regular files, for the tests of what the program refuses to read.
// Windows has no FIFOs; its null device is NUL.
#ifdef _WIN32
inline constexpr bool kHasFifos = false;
inline constexpr const char* kNullDevice = "NUL";
inline bool MakeFifo(const std::string&)
{
    return false;
}
#else
inline constexpr bool kHasFifos = true;
inline constexpr const char* kNullDevice = "/dev/null";
inline bool MakeFifo(const std::string& path)
{
    return ::mkfifo(path.c_str(), 0600) == 0;
}
#endif
