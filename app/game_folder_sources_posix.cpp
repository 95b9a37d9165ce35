#include "app/game_folder_sources.h"

#include "app/bottles_store.h"
#include "app/heroic_store.h"
#include "app/lutris_store.h"
#include "app/steam_library.h"
#include "app/wine_prefix.h"

std::span<const c_gameFolderSource> GameFolderSources()
{
    static constexpr c_gameFolderSource kSources[] = {
        SteamGameFolders, HeroicGameFolders, LutrisGameFolders, BottlesGameFolders, WineGameFolders,
    };
    return kSources;
}
