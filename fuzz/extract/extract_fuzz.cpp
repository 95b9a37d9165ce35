// Builds a small game Data folder with hostile names from the input, runs Read Nif-File on
// it and Extract with every kind and every grouping, and aborts when anything was written
// outside the working and temporary folders or the game's folder changed.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/window_system.h"
#include "browse/archive_listing.h"
#include "browse/nif_list.h"
#include "browse/nif_list_building.h"
#include "extract/extract_command.h"
#include "support/ob_error_handler.h"
#include "tests/attack/choices.h"
#include "tests/attack/escape_sandbox.h"
#include "tests/attack/hostile_game_data.h"
#include "tests/fakes/fake_window.h"

namespace {

class c_selectedFolder : public c_treeView {
public:
    explicit c_selectedFolder(std::string folder) : path(std::move(folder)) {}
    std::string GetSelectedPath() override { return path; }

private:
    std::string path;
};

// Read Nif-File on the game's Data folder, then Extract with every kind and every grouping.
void RunExtraction(const c_escapeSandbox& sandbox)
{
    c_fakeWindow window;
    c_nifList list;
    c_selectedFolder selection(sandbox.Game());
    c_appState = c_applicationState{};
    FreeListings();
    c_appState.OblivionData = sandbox.Game() + "/";
    c_appState.dataPath = sandbox.Work() + "/";
    c_appState.tempPath = sandbox.Temp() + "/";
    c_appState.language = 9;
    c_appState.FlagTxtr = c_appState.FlagNMap = c_appState.FlagGMap = 1;
    c_appState.DirName = c_appState.DirTxtr = c_appState.DirMesh = 1;
    c_appState.mainFrm = &window;
    c_appState.mainView = &list;
    c_appState.mainTree = &selection;
    ReadNifFiles();
    ExtractTextures();
    c_appState = c_applicationState{};
    FreeListings();
    SystemErrorHandler().ClearErrors();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    c_byteChoices choices(data, size);
    const c_hostileGameData game = MakeHostileGameData(choices);
    std::vector<std::string> escapes;
    {
        c_escapeSandbox sandbox;
        if (!sandbox.Ready()) {
            std::fprintf(stderr, "cannot make the sandbox\n");
            std::abort();
        }
        WriteHostileGameData(game, sandbox.Game());
        sandbox.Seal();
        RunExtraction(sandbox);
        escapes = sandbox.Escapes();
    }
    if (!escapes.empty()) {
        for (const std::string& escape : escapes) {
            std::fprintf(stderr, "written outside the sandbox's output folders: %s\n", escape.c_str());
        }
        std::abort();
    }
    return 0;
}
