#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/place.h"

class c_windowSystem;
class c_treeView;
class c_nifList;

// The one global application state. The fields from OblivionData to Mo2Profile are the
// persistent settings and carry the names of their keys in the settings file.
struct c_applicationState {
    c_windowSystem* mainFrm = nullptr;  // where status texts and message boxes go; none: nothing is shown
    c_nifList* mainView = nullptr;      // the NIF list the form shows
    c_treeView* mainTree = nullptr;     // the data tree whose selected node F6 reads

    std::int16_t language = 7;  // 7 German, anything else English

    std::string OblivionData;
    std::int32_t DateiFlag = 0;
    std::int32_t Splitter = 0;
    std::int32_t IsZoomed = 0;
    std::int32_t WindowLeft = 0;
    std::int32_t WindowTop = 0;
    std::int32_t WindowWidth = 0;
    std::int32_t WindowHeight = 0;
    std::int32_t FlagTxtr = 0;
    std::int32_t FlagNMap = 0;
    std::int32_t FlagGMap = 0;
    std::int32_t DirName = 0;
    std::int32_t DirTxtr = 0;
    std::int32_t DirMesh = 0;
    std::int32_t Inspector = 1;  // the texture inspector is shown
    std::int32_t InspectorHeight = 0;  // pixels; 0: tall enough for three textures
    std::int32_t Language = 0;  // chosen in the View menu: 7 German, -7 English; 0: the user's language
    std::string LastArchive;    // the archive Pack wrote last; its folder is where the next one goes
    std::string Mo2Instance;    // the Mod Organizer instance whose mods the game sees; empty: none
    std::string Mo2Profile;     // its profile; empty: the one Mod Organizer has selected

    // The places of the chosen Mod Organizer instance as the tree was last read with them; none:
    // the game's Data folder alone. Read once there, not for every request.
    std::vector<c_place> places;
    std::vector<std::string> txtrErrors;
    std::int32_t writeFailures = 0;  // files of the last extraction that were found but could not be written
    std::string dataPath;  // ends with the separator
    std::string tempPath;  // ends with the separator
    std::int32_t waitCursorOn = 0;
    std::string statusNumber;
    std::int32_t nifCount = 0;
};

extern c_applicationState c_appState;

// The game's sound and voice archives, which the texture search passes over.
extern const std::vector<std::string> c_soundArchives;

// The German text when the language is German, else the English one.
inline const char* Lang(const char* german, const char* english)
{
    return c_appState.language == 7 ? german : english;
}
