#pragma once

#include <string>

#include "app/chosen_stack.h"

class c_dialogPort;

// File → Mod Organizer Instance…: offers no instance, the global instances found where the
// game look-up looks, and a folder of the user's; reads the instance chosen, asks for its
// profile when it has several, and keeps both in the settings. An instance that cannot be
// read is refused in an error box naming its file. True when the choice was made; the tree
// is then read anew with it.
bool ChooseModOrganizerInstance(c_dialogPort& dialogs);

// Once the tree shows the choice: what its stack leaves out, or why it cannot be read, is
// told; returns the status text that names instance, profile and places (empty for none).
std::string TellChosenStack(const c_chosenStack& chosen);
