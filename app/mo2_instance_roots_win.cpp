#include "app/file_system.h"
#include "app/mo2_instance_list.h"

std::vector<std::string> Mo2InstanceRoots(const c_searchRoots& roots)
{
    // The user's local application data, which the look-up's data home is on Windows.
    const std::string folder = roots.dataHome + "\\ModOrganizer";
    return IsFolder(folder) ? std::vector<std::string>{folder} : std::vector<std::string>();
}
