#pragma once

#include <string>

// The user's folders as the environment names them at the time of the call (the XDG base
// directory rules; on Windows the user's profile folders). None ends with a separator.

// $HOME, else the home folder of the user's account entry (Windows: %USERPROFILE%).
std::string HomeFolder();
// $XDG_CONFIG_HOME when it is an absolute path, else ~/.config (Windows: %APPDATA%).
std::string ConfigHome();
// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share (Windows: %LOCALAPPDATA%).
std::string DataHome();
// The system's folder for temporary files ($TMPDIR, else /tmp; Windows: %TEMP%).
std::string SystemTempFolder();

// The user's language as a primary language number: 7 for German, 9 for English and
// every language the program has no texts for. From the locale variables; on Windows,
// the user's language of the system's texts.
short UserLanguage();
