#pragma once

// The separator of paths on disk. Paths inside an archive keep the archive's backslashes
// whatever the system.
#ifdef _WIN32
constexpr char kPathSeparator = '\\';
#else
constexpr char kPathSeparator = '/';
#endif
