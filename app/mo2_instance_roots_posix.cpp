#include "app/bottles_store.h"
#include "app/file_system.h"
#include "app/folder_entries.h"
#include "app/heroic_store.h"
#include "app/lutris_store.h"
#include "app/mo2_instance_list.h"
#include "app/unique_folders.h"
#include "app/wine_prefix.h"

namespace {

using c_prefixSource = std::vector<std::string> (*)(const c_searchRoots&);

}  // namespace

std::vector<std::string> Mo2InstanceRoots(const c_searchRoots& roots)
{
    static constexpr c_prefixSource kSources[] = {HeroicPrefixes, LutrisPrefixes, BottlesPrefixes, WinePrefixes};
    c_uniqueFolders prefixes;
    for (const c_prefixSource source : kSources) {
        for (const std::string& prefix : source(roots)) {
            prefixes.Add(prefix);
        }
    }
    c_uniqueFolders folders;
    for (const std::string& prefix : prefixes.Folders()) {
        const auto users = FindPathIgnoringCase(prefix, {"drive_c", "users"});
        for (const std::string& user : users ? SubFolders(*users) : std::vector<std::string>()) {
            if (const auto folder = FindPathIgnoringCase(user, {"AppData", "Local", "ModOrganizer"}); folder && IsFolder(*folder)) {
                folders.Add(*folder);
            }
        }
    }
    return folders.Folders();
}
