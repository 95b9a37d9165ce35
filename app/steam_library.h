#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/search_roots.h"

// Steam's own files, read for the folder Steam installed the game into (app 22330, The
// Elder Scrolls IV: Oblivion).

// One key of Valve's KeyValues text (.vdf, .acf): either a value or a block of keys.
struct c_vdfNode {
    std::string key;
    std::string value;
    std::vector<c_vdfNode> children;
    bool isBlock = false;
};

// The top-level keys of a KeyValues text. Broken text gives what was read up to the break.
std::vector<c_vdfNode> ParseVdf(std::string_view text);

// The library folders that libraryfolders.vdf lists, in its order: the old format
// ("1" "/path") and the new one ("0" { "path" "/path" ... }).
std::vector<std::string> LibraryFoldersFromVdf(std::string_view text);

// The "installdir" of an appmanifest_*.acf; empty when missing.
std::string InstallDirFromManifest(std::string_view text);

// The Steam installations looked at, in order: ~/.steam/steam, ~/.steam/root,
// ~/.local/share/Steam (and $XDG_DATA_HOME/Steam), Flatpak's and Snap's; on Windows, the
// one the registry names (the user's SteamPath, then the machine's InstallPath).
std::vector<std::string> SteamRoots(const c_searchRoots& roots);

// Every existing Steam library: each root, then the libraries its libraryfolders.vdf
// lists; each folder once.
std::vector<std::string> SteamLibraries(const c_searchRoots& roots);

// The game's install folders that Steam libraries record in appmanifest_22330.acf.
std::vector<std::string> SteamGameFolders(const c_searchRoots& roots);
