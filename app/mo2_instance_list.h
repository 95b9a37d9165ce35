#pragma once

#include <string>
#include <vector>

#include "app/search_roots.h"

// Where Mod Organizer keeps its global instances: AppData/Local/ModOrganizer of the Windows
// user; on Linux, of every user of the Wine prefixes that the game look-up reads (those of
// Heroic, Lutris and Bottles, the plain prefixes and Steam's Proton prefix of the game, in
// the order of the game look-up), each once.
std::vector<std::string> Mo2InstanceRoots(const c_searchRoots& roots);

// The global instances found there: each folder holding a ModOrganizer.ini, roots in
// order and folders by name; each once.
std::vector<std::string> FindMo2Instances(const c_searchRoots& roots);
