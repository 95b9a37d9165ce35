#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/stack_options.h"

namespace {

const std::vector<c_cliOption>& Options()
{
    static const std::vector<c_cliOption> options = [] {
        std::vector<c_cliOption> list = Mo2Options();
        list.front().required = true;
        list.front().help = "a Mod Organizer 2 instance: its folder or its ModOrganizer.ini";
        return list;
    }();
    return options;
}

// The stack of places of the instance's profile, one "place<TAB>folder" line each, from the
// highest priority down.
int RunPlaces(const c_cliArguments& arguments)
{
    c_gameAndStack game;
    if (!ReadGameAndStack(arguments, false, game)) {
        return kRefused;
    }
    std::string out;
    for (const c_place& place : game.places) {
        out += place.name + '\t' + place.folder + '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return kSucceeded;
}

}  // namespace

const c_cliCommand kPlacesCommand{
    .name = "places",
    .usage = "--mo2 INSTANCE [--profile NAME]",
    .summary = "Prints the places where the game finds its files through a Mod Organizer 2 instance, the highest "
               "priority first: place, a tab, folder.",
    .options = Options(),
    .operands = {},
    .minOperands = 0,
    .maxOperands = 0,
    .run = RunPlaces,
};
