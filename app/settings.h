#pragma once

#include <cstdint>
#include <string>

// The settings file: quillmere.ini (named like the program) beside the program when
// UserFilesBesideProgram says so, else in the Quillmere folder of the user's configuration
// folder. One section "Quillmere"; reads and writes follow the rules of Windows profile
// files (see c_iniText).

extern std::string iniPath;          // the settings file, derived anew before every access
extern std::string iniSection;       // the section used when a call names none
extern std::uint32_t iniLastCount;   // characters the last read delivered; 0 for a missing or empty value

void GetIniPath();

// Whether the settings file and the working Data folder go beside the program: never when
// its folder is not writable; else when a settings file is there already (portable use) or
// the program is not an installed one (ProgramIsInstalled).
bool UserFilesBesideProgram();
void SetIniSection(std::string section);

// The key's value, cut to 1023 characters; the default when the key is missing or empty.
// An empty section means iniSection.
std::string ReadIniString(std::string key, std::string defaultValue, std::string section = {});
// As ReadIniString, the value read as a decimal integer: leading blanks, an optional
// sign, then digits up to the first other character; 0 without digits.
std::int32_t ReadIniInt(std::string key, std::int32_t defaultValue, std::string section = {});
// Write one key, creating file and section when needed. False when the file could not be
// written; the old file is then untouched.
bool WriteIniString(std::string key, std::string value, std::string section = {});
bool WriteIniInt(std::string key, std::int32_t value, std::string section = {});

// Reads the settings into c_appState. The screen size is the usable area of
// the primary screen; it gives the default window placement.
void LoadSettings(int screenWidth, int screenHeight);
// Writes the settings from c_appState.
void SaveSettings();
