#pragma once

#include <string>
#include <vector>

#include "app/mo2_instance.h"
#include "app/place.h"

// The stack of places that a profile of a Mod Organizer instance makes: the overwrite
// folder, the profile's enabled mods from the highest priority down, then the game's Data
// folder (when there is one).

struct c_modStackRequest {
    c_mo2Instance instance;
    std::string profile;   // empty: the instance's selected profile
    std::string gameData;  // the game's Data folder, with the separator; empty: none
};

struct c_modStack {
    std::vector<c_place> places;     // highest priority first; empty when refused
    std::vector<std::string> notes;  // what was left out and why, one line each
    std::string problem;             // why the profile cannot be read, naming the file
};

// Separators, disabled and unmanaged mods are no places. A name that is not one plain
// folder name, or that names no folder of the mods folder (found without regard to case),
// is left out with a note, and so is an overwrite folder that is not there. An instance of
// another game gets a note as well.
c_modStack BuildModStack(const c_modStackRequest& request);
