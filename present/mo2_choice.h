#pragma once

#include <optional>
#include <string>

class c_dialogPort;

// File → Mod Organizer Instance…: offers no instance, the global instances found where the
// game look-up looks, and a folder of the user's; reads the instance chosen, asks for its
// profile when it has several, and keeps both in the settings. What the stack leaves out is
// told; an instance or profile that cannot be read is refused in an error box naming the
// file. When the choice was made, the status text that tells it, to be shown once the tree
// shows the choice.
std::optional<std::string> ChooseModOrganizerInstance(c_dialogPort& dialogs);
