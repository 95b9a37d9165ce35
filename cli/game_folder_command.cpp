#include <cstdio>
#include <string>
#include <vector>

#include "app/game_folder.h"
#include "app/search_roots.h"
#include "cli/command.h"

namespace {

int RunGameFolder(const std::vector<std::string>& args);

const c_cliCommand kGameFolderCommand{"game-folder", "", RunGameFolder};
const c_cliCommandRegistration registration(kGameFolderCommand);

// Prints the game's Data folder that the desktop program would find on this system;
// exit status 1 when there is none.
int RunGameFolder(const std::vector<std::string>& args)
{
    if (!args.empty()) {
        return UsageError(kGameFolderCommand);
    }
    const std::string data = FindGameData(SearchRootsFromEnvironment());
    if (data.empty()) {
        return 1;
    }
    std::printf("%s\n", data.c_str());
    return 0;
}

}  // namespace
