#include "app/steam_library.h"

#include "app/windows_paths.h"
#include "app/windows_registry.h"

std::vector<std::string> SteamRoots(const c_searchRoots&)
{
    std::vector<std::string> places;
    if (auto user = ReadRegistryString(e_registryRoot::CurrentUser, "Software\\Valve\\Steam", "SteamPath")) {
        places.push_back(RegistryFolder(*user));
    }
    if (auto machine = ReadRegistryString(e_registryRoot::LocalMachine, "SOFTWARE\\WOW6432Node\\Valve\\Steam", "InstallPath")) {
        places.push_back(RegistryFolder(*machine));
    }
    return places;
}
