#include <filesystem>

#include "app/mo2_instance.h"
#include "app/wine_prefix.h"
#include "support/utf8_path.h"

std::string WindowsFolderOnDisk(const std::string& instanceFolder, const std::string& windowsPath)
{
    // The nearest folder on the way up that is a Wine prefix (or Proton's folder of one).
    for (std::filesystem::path folder = PathFromUtf8(instanceFolder); !folder.empty(); folder = folder.parent_path()) {
        if (const auto prefix = WinePrefixIn(Utf8FromPath(folder))) {
            return MapWindowsPath(*prefix, windowsPath);
        }
        if (folder == folder.parent_path()) {
            break;
        }
    }
    return {};
}
