#pragma once

#include <string>
#include <vector>

// The roots the data tree shows without a game folder: "/" on Linux, every drive ("C:\")
// on Windows. Each ends with its separator.
std::vector<std::string> FileSystemRoots();
