#include "app/lutris_store.h"

#include <filesystem>
#include <optional>

#include "app/file_system.h"
#include "app/folder_entries.h"
#include "app/regular_file.h"
#include "app/unique_folders.h"
#include "app/wine_prefix.h"
#include "app/yaml_scalar.h"

namespace {

// A path from a game file as a path on disk: Lutris expands a leading ~ itself. Empty when
// the path is relative, since nothing says what it would be relative to.
std::string AbsolutePath(const std::string& path, const std::string& home)
{
    std::string expanded = path == "~" || path.starts_with("~/") ? home + path.substr(1) : path;
    return expanded.starts_with('/') ? expanded : std::string();
}

// The folder of the game's program; Lutris reads a relative program against the game's
// folder, which for Wine games is the prefix. Empty when there is no absolute path.
std::string ProgramFolder(const std::string& exe, const std::string& prefix, const std::string& home)
{
    std::string program = AbsolutePath(exe, home);
    if (program.empty() && !exe.empty() && !exe.starts_with('~') && !prefix.empty()) {
        program = prefix + "/" + exe;
    }
    return program.empty() ? std::string() : std::filesystem::path(program).parent_path().string();
}

}  // namespace

c_lutrisGame LutrisGameFromYaml(std::string_view yaml)
{
    c_lutrisGame game;
    game.exe = YamlScalar(yaml, {"game", "exe"}).value_or("");
    game.prefix = YamlScalar(yaml, {"game", "prefix"}).value_or("");
    if (game.prefix.empty()) {
        game.prefix = YamlScalar(yaml, {"wine", "prefix"}).value_or("");
    }
    return game;
}

std::vector<std::string> LutrisGameFileFolders(const c_searchRoots& roots)
{
    const std::string& home = roots.home;
    std::vector<std::string> folders = {
        home + "/.config/lutris/games",
        home + "/.local/share/lutris/games",
    };
    if (!roots.dataHome.empty() && roots.dataHome != home + "/.local/share") {
        folders.push_back(roots.dataHome + "/lutris/games");
    }
    folders.push_back(home + "/.var/app/net.lutris.Lutris/config/lutris/games");
    folders.push_back(home + "/.var/app/net.lutris.Lutris/data/lutris/games");
    return folders;
}

namespace {

// What one game file names, on disk: the folder of its program, when there is one, and
// its Wine prefix.
struct c_lutrisGameFolders {
    std::string program;
    std::optional<std::string> prefix;
};

// Every readable game file, folders in order and files by name.
std::vector<c_lutrisGameFolders> LutrisGames(const c_searchRoots& roots)
{
    std::vector<c_lutrisGameFolders> games;
    for (const std::string& fileFolder : LutrisGameFileFolders(roots)) {
        for (const std::string& file : FilesWithExtension(fileFolder, ".yml")) {
            const auto text = ReadRegularFile(file, kMaxLauncherFileSize);
            if (!text) {
                continue;
            }
            const c_lutrisGame game = LutrisGameFromYaml(*text);
            const std::string prefix = AbsolutePath(game.prefix, roots.home);
            games.push_back({ProgramFolder(game.exe, prefix, roots.home),
                             prefix.empty() ? std::nullopt : WinePrefixIn(prefix)});
        }
    }
    return games;
}

}  // namespace

std::vector<std::string> LutrisPrefixes(const c_searchRoots& roots)
{
    c_uniqueFolders prefixes;
    for (const c_lutrisGameFolders& game : LutrisGames(roots)) {
        if (game.prefix) {
            prefixes.Add(*game.prefix);
        }
    }
    return prefixes.Folders();
}

std::vector<std::string> LutrisGameFolders(const c_searchRoots& roots)
{
    c_uniqueFolders folders;
    c_uniqueFolders prefixesRead;
    for (const c_lutrisGameFolders& game : LutrisGames(roots)) {
        if (!game.program.empty() && IsFolder(game.program)) {
            folders.Add(game.program);
        }
        if (game.prefix && prefixesRead.Add(*game.prefix)) {
            for (const std::string& folder : PrefixGameFolders(*game.prefix)) {
                folders.Add(folder);
            }
        }
    }
    return folders.Folders();
}
