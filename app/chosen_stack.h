#pragma once

#include "app/mod_stack.h"

// The stack of places of the Mod Organizer instance and profile chosen in the settings, the
// game's Data folder last. No places when none is chosen; the problem when the instance or
// its profile cannot be read (then no places either: the game's Data folder alone).
c_modStack ChosenModStack();
