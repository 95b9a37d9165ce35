#include "app/game_folder.h"

#include "app/app_state.h"
#include "app/file_system.h"
#include "app/game_folder_sources.h"
#include "support/path_separator.h"

std::optional<std::string> GameDataOf(const std::string& installFolder)
{
    const auto data = FindNameIgnoringCase(installFolder, "Data");
    if (!data) {
        return std::nullopt;
    }
    const std::string path = WithSeparator(installFolder) + *data;
    if (!HoldsGameMaster(path)) {
        return std::nullopt;
    }
    return path + kPathSeparator;
}

bool HoldsGameMaster(const std::string& dataFolder)
{
    const auto master = FindNameIgnoringCase(dataFolder, "Oblivion.esm");
    return master && !IsFolder(WithSeparator(dataFolder) + *master);
}

std::string FindGameData(const c_searchRoots& roots)
{
    for (const c_gameFolderSource source : GameFolderSources()) {
        for (const std::string& folder : source(roots)) {
            if (auto data = GameDataOf(folder)) {
                return *data;
            }
        }
    }
    return {};
}

void FindGameDataInRegistry()
{
    if (c_appState.OblivionData.empty()) {
        c_appState.OblivionData = FindGameData(SearchRootsFromEnvironment());
    }
}
