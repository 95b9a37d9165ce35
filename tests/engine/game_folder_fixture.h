#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "browse/archive_listing.h"
#include "browse/nif_list.h"
#include "browse/nif_list_building.h"
#include "support/utf8_path.h"
#include "tests/fakes/fake_window.h"
#include "tests/fakes/native_path.h"
#include "tests/fakes/temp_folder.h"
#include "tests/writers/game_data_writer.h"

inline const std::string kMeshes = "Oblivion - Meshes.bsa";
inline const std::string kTextures = "Oblivion - Textures - Compressed.bsa";
inline const std::string kAddOnMeshes = "DLCShiveringIsles - Meshes.bsa";
inline const std::string kAddOnTextures = "DLCShiveringIsles - Textures.bsa";

// A game Data folder, a working Data folder and a temporary folder in a fresh folder, with
// the application state pointing at them, a recording window and an empty NIF list. Only
// "Texture" and "Nif Name" are ticked, the language is English.
class GameFolderTest : public ::testing::Test {
protected:
    GameFolderTest()
    {
        c_appState = c_applicationState{};
        c_appState.OblivionData = game + kPathSeparator;
        c_appState.dataPath = work + kPathSeparator;
        c_appState.tempPath = temp + kPathSeparator;
        c_appState.language = 9;
        c_appState.FlagTxtr = 1;
        c_appState.DirName = 1;
        c_appState.mainFrm = &window;
        c_appState.mainView = &list;
        std::filesystem::create_directories(PathFromUtf8(game));
        std::filesystem::create_directories(PathFromUtf8(work));
        std::filesystem::create_directories(PathFromUtf8(temp));
        FreeListings();
    }
    ~GameFolderTest() override
    {
        c_appState = c_applicationState{};
        FreeListings();
    }

    // Writes an archive into the game's Data folder; returns its path.
    std::string Archive(const std::string& fileName, const std::vector<c_archivedFile>& files)
    {
        const std::string path = game + "/" + fileName;
        EXPECT_TRUE(WriteArchive(path, files));
        return path;
    }
    std::string Loose(const std::string& relative, const std::string& contents)
    {
        const std::string path = game + "/" + relative;
        EXPECT_TRUE(WriteLooseFile(path, contents));
        return path;
    }
    // The NIF list entry of a file inside an archive of the game's Data folder.
    std::string Entry(const std::string& archiveFileName, const std::string& inner) const
    {
        std::string archive = game + "/" + archiveFileName;
        archive[archive.size() - 4] = ':';
        return archive + "\\" + inner;
    }
    // Puts the entries into the list so that they are shown (and processed) in this order.
    void SetRows(const std::vector<std::string>& entries)
    {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            list.InsertTop(NifNameOf(*it), *it);
        }
    }

    // Every file below a folder, relative to it, sorted.
    static std::vector<std::string> FilesBelow(const std::string& folder)
    {
        std::vector<std::string> files;
        std::error_code error;
        const std::filesystem::path root = PathFromUtf8(folder);
        for (auto it = std::filesystem::recursive_directory_iterator(root, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (it->is_regular_file()) {
                // '/'-separated UTF-8 on every system.
                const std::u8string relative = std::filesystem::relative(it->path(), root).generic_u8string();
                files.emplace_back(relative.begin(), relative.end());
            }
        }
        std::sort(files.begin(), files.end());
        return files;
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(PathFromUtf8(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string ReadWork(const std::string& relative) const { return Read(work + "/" + relative); }
    const std::string& FinalStatus() const
    {
        static const std::string none;
        return window.statusTexts.empty() ? none : window.statusTexts.back();
    }
    const std::vector<std::string>& Errors() const { return c_appState.txtrErrors; }

    c_tempFolder folder;
    const std::string game = NativePath(folder / "Game/Data");
    const std::string work = NativePath(folder / "Work/Data");
    const std::string temp = NativePath(folder / "Temp");
    c_fakeWindow window;
    c_nifList list;
};
