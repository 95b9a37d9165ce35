#pragma once

#include <string>

#include "app/mod_stack.h"

// The stack of places of the Mod Organizer instance and profile chosen in the settings, the
// game's Data folder last, and the profile it was read from: the one chosen, else the one
// Mod Organizer has selected. No places when none is chosen; the problem when the instance
// or its profile cannot be read (then no places either: the game's Data folder alone).
struct c_chosenStack {
    c_modStack stack;
    std::string profile;
};

c_chosenStack ReadChosenStack();
