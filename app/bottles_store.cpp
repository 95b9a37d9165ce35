#include "app/bottles_store.h"

#include "app/folder_entries.h"
#include "app/unique_folders.h"
#include "app/wine_prefix.h"

std::vector<std::string> BottlesFolders(const c_searchRoots& roots)
{
    const std::string& home = roots.home;
    std::vector<std::string> folders = {home + "/.local/share/bottles/bottles"};
    if (!roots.dataHome.empty() && roots.dataHome != home + "/.local/share") {
        folders.push_back(roots.dataHome + "/bottles/bottles");
    }
    folders.push_back(home + "/.var/app/com.usebottles.bottles/data/bottles/bottles");
    return folders;
}

std::vector<std::string> BottlesPrefixes(const c_searchRoots& roots)
{
    c_uniqueFolders bottles;
    for (const std::string& folder : BottlesFolders(roots)) {
        for (const std::string& bottle : SubFolders(folder)) {
            bottles.Add(bottle);
        }
    }
    return bottles.Folders();
}

std::vector<std::string> BottlesGameFolders(const c_searchRoots& roots)
{
    c_uniqueFolders folders;
    for (const std::string& bottle : BottlesPrefixes(roots)) {
        for (const std::string& folder : PrefixGameFolders(bottle)) {
            folders.Add(folder);
        }
    }
    return folders.Folders();
}
