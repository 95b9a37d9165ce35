#include "app/mo2_instance_list.h"

#include "app/file_system.h"
#include "app/folder_entries.h"
#include "app/unique_folders.h"

std::vector<std::string> FindMo2Instances(const c_searchRoots& roots)
{
    c_uniqueFolders instances;
    for (const std::string& root : Mo2InstanceRoots(roots)) {
        for (const std::string& folder : SubFolders(root)) {
            if (FindNameIgnoringCase(folder, "ModOrganizer.ini")) {
                instances.Add(folder);
            }
        }
    }
    return instances.Folders();
}
