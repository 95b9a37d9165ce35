#pragma once

class c_dialogPort;
class c_windowSystem;

// Pack into Archive: asks where, then packs the working Data folder into a game archive as
// long work, and tells the result in the status bar or, refused, in an error box that names
// the file at fault.
void PackWorkingData(c_dialogPort& dialogs, c_windowSystem& windowSystem);
