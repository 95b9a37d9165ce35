#pragma once

#include <string>

// The working folders: Data beside the program when UserFilesBesideProgram says so (see
// settings.h), else Quillmere/Data in the user's data folder; and the user's own temporary folder
// (TemporaryFolderPath). Both paths end with the separator once they are set.
//
// Each routine below returns false when it refused a folder: it then has shown the error,
// posted a close request, and the caller does nothing more with the folder.

// Sets dataPath and creates the folder. A file in its way is refused; dataPath then stays
// without its trailing separator.
bool CreateDataFolder();
// Sets tempPath and creates the folder, readable by this user only. A file, a link or a
// folder of another user in its way is refused.
bool CreateTempFolder();
// Re-create a working folder that has gone missing (before every extraction).
bool CheckDataFolder();
bool CheckTempFolder();

// The user's folder for temporary files: Quillmere in $XDG_RUNTIME_DIR when that is set,
// else Quillmere-<user id> in the system's temporary folder, so that users who share
// /tmp do not share it (on Windows: Quillmere in %TEMP%). No trailing separator.
std::string TemporaryFolderPath();

// Opens dataPath, or the named sub folder of it, in the file manager.
void ExploreData(const std::string& subFolder = {});

// Lets the user pick the game's Data folder; OblivionData is unchanged on cancel.
void BrowseGameData();
