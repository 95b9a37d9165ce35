#include "app/file_system.h"
#include "app/mo2_instance.h"
#include "app/windows_paths.h"

std::string WindowsFolderOnDisk(const std::string&, const std::string& windowsPath)
{
    const std::string folder = RegistryFolder(windowsPath);
    return IsFolder(folder) ? folder : std::string();
}
