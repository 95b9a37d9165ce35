#pragma once

#include <string>
#include <vector>

#include "app/place.h"
#include "cli/command.h"

// The options that make the game's Data folder a stack of places, as a Mod Organizer
// instance shows the game its mods: --mo2 INSTANCE and --profile NAME.

// The two options.
std::vector<c_cliOption> Mo2Options();
// --game DATA, which --mo2 makes unnecessary when the instance's gamePath holds the
// folder, then the two options.
std::vector<c_cliOption> GameAndMo2Options();
// "[--mo2 INSTANCE [--profile NAME]]".
const char* Mo2Usage();

// What the options ask for: the game's Data folder (from --game, else from the instance's
// gamePath) and, with --mo2, the stack of places of the instance's profile.
struct c_gameAndStack {
    std::string gameData;       // with the separator; empty when there is none
    std::vector<c_place> places;  // none without --mo2
};

// The Data folder and the stack; notes on what the stack leaves out go to stderr. False
// after printing why the options cannot be used. needGame: no Data folder is a refusal;
// otherwise the stack goes without one.
bool ReadGameAndStack(const c_cliArguments& arguments, bool needGame, c_gameAndStack& result);

// The command's paths with each one that is a place's name (as places prints it)
// standing for that place's folder.
std::vector<std::string> WithPlaceFolders(const std::vector<std::string>& paths, const std::vector<c_place>& places);
