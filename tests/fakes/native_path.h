#pragma once

#include <algorithm>
#include <string>

#include "support/path_separator.h"

// A path written with '/' as the program writes it on this system.
inline std::string NativePath(std::string path)
{
    std::replace(path.begin(), path.end(), '/', kPathSeparator);
    return path;
}
