#include "app/app_state.h"

c_applicationState c_appState;

const std::vector<std::string> c_soundArchives = {
    "Oblivion - Voices1.bsa",
    "Oblivion - Voices2.bsa",
    "Oblivion - Sounds.bsa",
    "DLCShiveringIsles - Voices.bsa",
    "DLCShiveringIsles - Sounds.bsa",
};
