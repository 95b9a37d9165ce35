#include "app/chosen_stack.h"

#include "app/app_state.h"

c_modStack ChosenModStack()
{
    if (c_appState.Mo2Instance.empty()) {
        return {};
    }
    c_modStack stack;
    const auto instance = ReadMo2Instance(c_appState.Mo2Instance, stack.problem);
    if (!instance) {
        return stack;
    }
    return BuildModStack({*instance, c_appState.Mo2Profile, c_appState.OblivionData});
}
