#pragma once

#include <optional>
#include <string>

// A Mod Organizer 2 instance: the folder that holds its ModOrganizer.ini. That is a
// portable instance (a folder the user names, often the program's own) or a global one
// (AppData/Local/ModOrganizer/<name> of a Windows user or of a Wine prefix's user). Its
// paths are Windows paths; on Linux their drives are those of the Wine prefix that holds
// the instance.

// A folder that the ini names: as written, and where it is on disk.
struct c_mo2Folder {
    std::string written;  // the ini's value, or the default Mod Organizer takes without one
    std::string folder;   // on disk, with the separator; empty when it is not there
};

struct c_mo2Instance {
    std::string iniFile;          // the instance's ModOrganizer.ini
    std::string gameName;         // [General] gameName, as written
    c_mo2Folder game;             // [General] gamePath: the game's install folder
    std::string selectedProfile;  // [General] selected_profile
    // [Settings] mod_directory, overwrite_directory and profiles_directory; without them
    // mods, overwrite and profiles below base_directory, which is the instance's folder
    // unless the ini names another. A leading %BASE_DIR% stands for base_directory.
    c_mo2Folder mods;
    c_mo2Folder overwrite;
    c_mo2Folder profiles;
};

// The largest ModOrganizer.ini or modlist.txt read, far above what Mod Organizer writes.
inline constexpr std::size_t kMaxMo2FileSize = 16 * 1024 * 1024;

// Reads the instance of a folder (or of its ModOrganizer.ini, given itself). Nothing, with
// the reason naming the file in problem, when there is no ini or it cannot be read.
std::optional<c_mo2Instance> ReadMo2Instance(const std::string& path, std::string& problem);

// The game's Data folder in the install folder that gamePath names, with the separator;
// empty when there is none.
std::string Mo2GameData(const c_mo2Instance& instance);

// The folder on disk of an absolute Windows path (one with a drive, or a network path)
// that Mod Organizer wrote into the ini of an instance in instanceFolder: on Windows the
// path itself; on Linux its place in the Wine prefix that holds the instance, the drive
// found through the prefix's drive links and each level without regard to case. Empty
// when it is not a folder there.
std::string WindowsFolderOnDisk(const std::string& instanceFolder, const std::string& windowsPath);
