/*
 * Points the environment, the program path and c_appState at a temporary folder, then runs a main
 * presenter against a fake window. The constructor prepares the state, Start builds and runs the
 * presenter, and the destructor removes it before emptying the state again. UseGameData needs no
 * presenter and goes before Start when start-up is to find the game; AddRows needs Start first.
 */
#include "tests/present/presenter_fixture.h"

#include "app/app_state.h"
#include "app/program_path.h"
#include "browse/archive_listing.h"
#include "tests/fakes/native_path.h"
#include "tests/writers/sample_game_data.h"

namespace {

#ifdef _WIN32
constexpr const char* kHomeVariable = "USERPROFILE";
// Windows takes TMP before TEMP.
constexpr const char* kTempVariable = "TMP";
constexpr const char* kOtherTempVariable = "TEMP";
#else
constexpr const char* kHomeVariable = "HOME";
constexpr const char* kTempVariable = "TMPDIR";
// The user's runtime folder would come before TMPDIR.
constexpr const char* kOtherTempVariable = "XDG_RUNTIME_DIR";
#endif

}  // namespace

// Members are initialised in the header's order: root must exist before folders are made in it,
// and temp makes the tmp folder that otherTemp merely names on Windows.
c_presenterTest::c_presenterTest()
    : programFolder(root.MakeFolder("program")),
      home(kHomeVariable, root.MakeFolder("home")),
      configHome(kConfigHomeVariable, std::nullopt),
      dataHome(kDataHomeVariable, std::nullopt),
      winePrefix("WINEPREFIX", std::nullopt),
      temp(kTempVariable, root.MakeFolder("tmp")),
#ifdef _WIN32
      otherTemp(kOtherTempVariable, root / "tmp")
#else
      otherTemp(kOtherTempVariable, std::nullopt)
#endif
{
    SetProgramPath(root / "program/quillmere");
    c_appState = c_applicationState{};
    FreeListings();
    LoadProgramSettings(1920, 1050);
    // Assigned after the load, so it overrides whatever language the load left here.
    c_appState.language = 9;
}

c_presenterTest::~c_presenterTest()
{
    // Must go while window still exists, since it was given that window's ports. Does nothing if
    // Start was never called.
    presenter.reset();
    // A window that is gone drops what was posted to it.
    window.thread.DropPending();
    c_appState = c_applicationState{};
    FreeListings();
    SetProgramPath({});
}

void c_presenterTest::Start()
{
    presenter = std::make_unique<c_mainPresenter>(window.Ports());
    window.Attach(*presenter);
    presenter->Start();
    window.thread.RunPending();
}

std::string c_presenterTest::UseGameData()
{
    root.MakeFolder("games/Other");
    root.MakeFolder("games/Oblivion/Sibling");
    root.WriteFile("games/Oblivion/old.nif", "");
    // As the folder dialog gives it: with the system's separators.
    c_appState.OblivionData = NativePath(BuildGameData(root / "games/Oblivion"));
    return c_appState.OblivionData;
}

void c_presenterTest::AddRows(const std::vector<std::pair<std::string, std::string>>& rows)
{
    for (const auto& [name, entry] : rows) {
        // Given a and then b, b ends in row 0 and a in row 1.
        presenter->List().List().InsertTop(name, entry);
    }
    window.thread.RunPending();
}
