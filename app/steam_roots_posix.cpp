#include "app/steam_library.h"

std::vector<std::string> SteamRoots(const c_searchRoots& roots)
{
    const std::string& home = roots.home;
    std::vector<std::string> places = {
        home + "/.steam/steam",
        home + "/.steam/root",
        home + "/.local/share/Steam",
    };
    if (!roots.dataHome.empty() && roots.dataHome != home + "/.local/share") {
        places.push_back(roots.dataHome + "/Steam");
    }
    places.push_back(home + "/.var/app/com.valvesoftware.Steam/.local/share/Steam");
    places.push_back(home + "/.var/app/com.valvesoftware.Steam/data/Steam");
    places.push_back(home + "/snap/steam/common/.local/share/Steam");
    return places;
}
