#pragma once

#include <string>

// The separator of paths on disk. Paths inside an archive keep the archive's backslashes
// whatever the system.
#ifdef _WIN32
constexpr char kPathSeparator = '\\';
#else
constexpr char kPathSeparator = '/';
#endif

// A folder path as the program hands folders around: ending with the separator.
inline std::string WithSeparator(std::string folder)
{
    if (folder.empty() || folder.back() != kPathSeparator) {
        folder += kPathSeparator;
    }
    return folder;
}

// The last part of a path, whichever separator ends the part before it: paths inside an
// archive keep backslashes, paths on disk use the system's separator.
inline std::string FileNameOf(const std::string& path)
{
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}
