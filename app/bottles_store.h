#pragma once

#include <string>
#include <vector>

#include "app/search_roots.h"

// Bottles keeps each bottle, a Wine prefix, in a folder of its own below one bottles folder.

// The bottles folders, in order: ~/.local/share/bottles/bottles (and
// $XDG_DATA_HOME/bottles/bottles), then Flatpak's data/bottles/bottles.
std::vector<std::string> BottlesFolders(const c_searchRoots& roots);

// The bottles, each a Wine prefix: bottles folders in order, bottles by name; each once.
std::vector<std::string> BottlesPrefixes(const c_searchRoots& roots);

// The game's install folders that the bottles' registries name (bottles folders in order,
// bottles by name), each once.
std::vector<std::string> BottlesGameFolders(const c_searchRoots& roots);
