#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/search_roots.h"

// Lutris's game files (one YAML file per game), read for the folder of a game's program
// and the Wine prefix it runs in.

struct c_lutrisGame {
    std::string exe;     // game: exe
    std::string prefix;  // game: prefix, else wine: prefix
};

// The program and prefix a game file names, as written; empty when missing. Text that is
// not valid YAML gives both empty.
c_lutrisGame LutrisGameFromYaml(std::string_view yaml);

// The folders of game files, in order: ~/.config/lutris/games (older Lutris),
// ~/.local/share/lutris/games (and $XDG_DATA_HOME/lutris/games), then Flatpak's
// config/lutris/games and data/lutris/games.
std::vector<std::string> LutrisGameFileFolders(const c_searchRoots& roots);

// The Wine prefixes that the game files name (folders in order, files by name), each once.
std::vector<std::string> LutrisPrefixes(const c_searchRoots& roots);

// The game's install folders, each once: for every game file (folders in order, files by
// name) the folder of its program, then the folders its prefix's registry names. A leading
// ~ stands for the home folder; a program given relative to the game is taken in the prefix.
std::vector<std::string> LutrisGameFolders(const c_searchRoots& roots);
