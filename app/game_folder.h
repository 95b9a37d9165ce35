#pragma once

#include <optional>
#include <string>

#include "app/search_roots.h"

// The game's Data folder of an install folder, with the separator at its end, when it
// holds Oblivion.esm (both names found without regard to case).
std::optional<std::string> GameDataOf(const std::string& installFolder);

// Whether a folder holds the game's master file Oblivion.esm (found without regard to case),
// as the game's Data folder does.
bool HoldsGameMaster(const std::string& dataFolder);

// The first Data folder holding Oblivion.esm among the install folders that Steam, Heroic,
// Lutris and Bottles record, in this order, and then those that the registries of the
// plain Wine prefixes and Steam's Proton prefixes name; on Windows, those that the
// registry names (the game's installer, then GOG's), then Steam's. Empty when none.
std::string FindGameData(const c_searchRoots& roots);

// Fills an empty OblivionData with the game's Data folder found on this system (the
// registry of the Windows program); nothing found leaves it empty.
void FindGameDataInRegistry();
