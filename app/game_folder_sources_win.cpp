#include "app/game_folder_sources.h"

#include "app/file_system.h"
#include "app/gog_game.h"
#include "app/steam_library.h"
#include "app/windows_paths.h"
#include "app/windows_registry.h"

namespace {

// What the game's own installer records, then what GOG's does; each under the key of
// 64-bit programs and its twin for 32-bit ones, where the 32-bit installers write.
std::vector<std::string> InstallerGameFolders(const c_searchRoots&)
{
    const std::string gogKey = "GOG.com\\Games\\" + std::string(kGogGameId);
    const struct {
        std::string key;
        const char* value;
    } kValues[] = {
        {"SOFTWARE\\Bethesda Softworks\\Oblivion", "Installed Path"},
        {"SOFTWARE\\WOW6432Node\\Bethesda Softworks\\Oblivion", "Installed Path"},
        {"SOFTWARE\\" + gogKey, "path"},
        {"SOFTWARE\\WOW6432Node\\" + gogKey, "path"},
    };
    std::vector<std::string> folders;
    for (const auto& [key, value] : kValues) {
        const auto folder = ReadRegistryString(e_registryRoot::LocalMachine, key, value);
        if (folder && !folder->empty() && IsFolder(RegistryFolder(*folder))) {
            folders.push_back(RegistryFolder(*folder));
        }
    }
    return folders;
}

}  // namespace

std::span<const c_gameFolderSource> GameFolderSources()
{
    static constexpr c_gameFolderSource kSources[] = {InstallerGameFolders, SteamGameFolders};
    return kSources;
}
