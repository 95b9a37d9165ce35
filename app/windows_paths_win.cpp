#include "app/windows_paths.h"

#include <algorithm>

#include "support/path_separator.h"

std::string RegistryFolder(std::string folder)
{
    std::replace(folder.begin(), folder.end(), '/', '\\');
    while (folder.size() > PathRootLength(folder) && folder.back() == '\\') {
        folder.pop_back();
    }
    return folder;
}
