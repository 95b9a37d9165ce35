#include "app/chosen_stack.h"

#include "app/app_state.h"

c_chosenStack ReadChosenStack()
{
    c_chosenStack chosen;
    chosen.profile = c_appState.Mo2Profile;
    if (c_appState.Mo2Instance.empty()) {
        return chosen;
    }
    const auto instance = ReadMo2Instance(c_appState.Mo2Instance, chosen.stack.problem);
    if (!instance) {
        return chosen;
    }
    if (chosen.profile.empty()) {
        chosen.profile = instance->selectedProfile;
    }
    chosen.stack = BuildModStack({*instance, c_appState.Mo2Profile, c_appState.OblivionData});
    return chosen;
}
