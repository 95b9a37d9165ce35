#pragma once

#include <string>

// The separator of paths on disk. Paths inside an archive keep the archive's backslashes
// whatever the system.
#ifdef _WIN32
constexpr char kPathSeparator = '\\';
// Windows takes either separator in a path.
constexpr const char* kPathSeparators = "\\/";
#else
constexpr char kPathSeparator = '/';
constexpr const char* kPathSeparators = "/";
#endif

inline bool IsPathSeparator(char c)
{
    return c == '/' || c == kPathSeparator;
}

// A folder path as the program hands folders around: ending with a separator, the
// system's own when one has to be added.
inline std::string WithSeparator(std::string folder)
{
    if (folder.empty() || !IsPathSeparator(folder.back())) {
        folder += kPathSeparator;
    }
    return folder;
}

// The length of the part of a path that names where it starts and is never a folder to
// make: the leading separator, or on Windows a drive ("C:", "C:\\") or a network share
// ("\\\\server\\share\\"); 0 for a relative path.
inline std::size_t PathRootLength(const std::string& path)
{
#ifdef _WIN32
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (path.size() >= 2 && letter(path[0]) && path[1] == ':') {
        return path.size() > 2 && IsPathSeparator(path[2]) ? 3 : 2;
    }
    if (path.size() >= 2 && IsPathSeparator(path[0]) && IsPathSeparator(path[1])) {
        const std::size_t server = path.find_first_of(kPathSeparators, 2);
        const std::size_t share = server == std::string::npos ? server : path.find_first_of(kPathSeparators, server + 1);
        return share == std::string::npos ? path.size() : share + 1;
    }
#endif
    return !path.empty() && IsPathSeparator(path[0]) ? 1 : 0;
}

// The last part of a path, whichever separator ends the part before it: paths inside an
// archive keep backslashes, paths on disk use the system's separator.
inline std::string FileNameOf(const std::string& path)
{
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

// Whether a path starts with a folder's path (written with its final separator), as the
// system reads paths: Windows takes either separator and ignores the case of letters.
inline bool PathStartsWithFolder(const std::string& path, const std::string& folder)
{
#ifdef _WIN32
    if (path.size() < folder.size()) {
        return false;
    }
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t index = 0; index < folder.size(); ++index) {
        const char a = path[index];
        const char b = folder[index];
        if (!(IsPathSeparator(a) && IsPathSeparator(b)) && lower(a) != lower(b)) {
            return false;
        }
    }
    return true;
#else
    return path.compare(0, folder.size(), folder) == 0;
#endif
}
