#pragma once

#include <span>
#include <string>
#include <vector>

#include "app/search_roots.h"

// One place that records where the game is installed: its candidate install folders.
using c_gameFolderSource = std::vector<std::string> (*)(const c_searchRoots&);

// The places this system's launchers and installers record the game, in the order they
// are asked; a later one is only read when no earlier one holds the game.
std::span<const c_gameFolderSource> GameFolderSources();
