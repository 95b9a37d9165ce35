#pragma once

#include <string>

// The program's own file: the executable the process runs (not what the command line
// says), unless SetProgramPath put another one in its place.
std::string ProgramPath();

// Makes ProgramPath answer path; an empty path goes back to the executable. Tests use it
// to place the program, and with it the settings file and Data folder, in a folder of
// their own.
void SetProgramPath(const std::string& path);

// The folder that holds the program, without a trailing separator.
std::string ProgramFolder();

// The program's file name without folder (and without ".exe" on Windows).
std::string ProgramName();

// True when the program runs from the bin folder of an install prefix: its folder is named
// bin and the prefix's share folder holds the desktop entry or the icon named like the
// program, which only an install puts there. A copy in any other folder named bin (a
// user's ~/bin, a build folder) does not count.
bool ProgramIsInstalled();
