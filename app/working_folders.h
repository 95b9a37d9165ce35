#pragma once

#include <string>

// The working folders: Data beside the program when the program's folder is writable,
// else Quillmere/Data in the user's data folder; and Quillmere in the system's folder
// for temporary files. Both paths end with the separator once they are set.

// Sets dataPath and creates the folder. A file in its way is reported and a close
// request is posted; dataPath then stays without its trailing separator.
void CreateDataFolder();
// Sets tempPath and creates the folder, with the same handling of a file in its way.
void CreateTempFolder();
// Re-create a working folder that has gone missing (before every extraction).
void CheckDataFolder();
void CheckTempFolder();

// Opens dataPath, or the named sub folder of it, in the file manager.
void ExploreData(const std::string& subFolder = {});

// Lets the user pick the game's Data folder; OblivionData is unchanged on cancel.
void BrowseGameData();
