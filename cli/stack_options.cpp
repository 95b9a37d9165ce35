#include "cli/stack_options.h"

#include "app/mo2_instance.h"
#include "app/mod_stack.h"
#include "cli/error_output.h"
#include "cli/path_checks.h"
#include "support/path_separator.h"

std::vector<c_cliOption> Mo2Options()
{
    return {
        {"--mo2", "INSTANCE", false,
         "a Mod Organizer 2 instance (its folder or its ModOrganizer.ini): look in its overwrite folder, the "
         "profile's enabled mods from the highest priority down, then the game's Data folder; a PATH that is a "
         "place's name (see places) stands for its folder"},
        {"--profile", "NAME", false, "the instance's profile (default: the one Mod Organizer has selected)", nullptr,
         "--mo2"},
    };
}

std::vector<c_cliOption> GameAndMo2Options()
{
    std::vector<c_cliOption> options{
        {"--game", "DATA", true,
         "the game's Data folder, where the textures are looked for (with --mo2 by default the Data folder in the "
         "instance's gamePath)",
         "--mo2"},
    };
    for (const c_cliOption& option : Mo2Options()) {
        options.push_back(option);
    }
    return options;
}

const char* Mo2Usage()
{
    return "[--mo2 INSTANCE [--profile NAME]]";
}

bool ReadGameAndStack(const c_cliArguments& arguments, bool needGame, c_gameAndStack& result)
{
    if (arguments.Has("--game")) {
        result.gameData = FolderOption(arguments, "--game", FolderProblem);
        if (result.gameData.empty()) {
            return false;
        }
    }
    if (!arguments.Has("--mo2")) {
        return true;
    }
    std::string problem;
    const std::string path = AbsolutePath(arguments.Value("--mo2"), problem);
    const auto instance = problem.empty() ? ReadMo2Instance(path, problem) : std::nullopt;
    if (!instance) {
        PrintError("--mo2 '" + arguments.Value("--mo2") + "': " + problem);
        return false;
    }
    if (result.gameData.empty()) {
        result.gameData = Mo2GameData(*instance);
    }
    if (result.gameData.empty()) {
        const std::string missing = instance->iniFile + ": gamePath '" + instance->game.written + "' holds no Data folder";
        PrintError(needGame ? missing + "; give --game" : missing + "; the game's Data folder is left out");
        if (needGame) {
            return false;
        }
    }
    const c_modStack stack = BuildModStack({*instance, arguments.Value("--profile"), result.gameData});
    if (!stack.problem.empty()) {
        PrintError(stack.problem);
        return false;
    }
    for (const std::string& note : stack.notes) {
        PrintError(note);
    }
    result.places = stack.places;
    return true;
}

std::vector<std::string> WithPlaceFolders(const std::vector<std::string>& paths, const std::vector<c_place>& places)
{
    std::vector<std::string> result;
    for (const std::string& path : paths) {
        std::string folder = path;
        for (const c_place& place : places) {
            if (path == place.name) {
                folder = place.folder;
                break;
            }
        }
        result.push_back(std::move(folder));
    }
    return result;
}
