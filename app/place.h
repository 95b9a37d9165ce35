#pragma once

#include <string>

// One folder of the stack that the game sees merged into its Data folder: Mod Organizer's
// overwrite folder, then the enabled mods from the highest priority down, then the game's
// own Data folder. A file is taken from the first place that holds it.
struct c_place {
    std::string name;    // "overwrite", the mod's name, or "Data" for the game's own folder
    std::string folder;  // with the separator at its end
};
