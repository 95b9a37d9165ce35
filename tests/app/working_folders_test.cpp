#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "app/app_state.h"
#include "app/program_path.h"
#include "app/working_folders.h"
#include "tests/fakes/environment.h"
#include "tests/fakes/fake_window.h"
#include "tests/fakes/native_path.h"
#include "tests/fakes/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class WorkingFolders : public ::testing::Test {
protected:
    void SetUp() override
    {
        c_appState = c_applicationState();
        c_appState.mainFrm = &window;
        SetProgramPath(temp / "bin/quillmere");
        temp.MakeFolder("bin");
    }
    void TearDown() override
    {
        SetProgramPath("");
        c_appState = c_applicationState();
    }

    c_tempFolder temp;
    c_fakeWindow window;
};

TEST_F(WorkingFolders, DataSitsBesideTheProgram)
{
    CreateDataFolder();
    EXPECT_EQ(c_appState.dataPath, NativePath(temp / "bin/Data/"));
    EXPECT_TRUE(fs::is_directory(temp / "bin/Data"));
}

TEST_F(WorkingFolders, DataGoesToTheUsersDataFolderWhenTheProgramsFolderIsNotWritable)
{
    c_environmentScope data(kDataHomeVariable, temp / "share");
    SetProgramPath(temp / "read-only/quillmere");  // a folder that does not exist is not writable
    CreateDataFolder();
    EXPECT_EQ(c_appState.dataPath, NativePath(temp / "share/Quillmere/Data/"));
    EXPECT_TRUE(fs::is_directory(temp / "share/Quillmere/Data"));
}

TEST_F(WorkingFolders, AnInstalledProgramKeepsDataInTheUsersDataFolder)
{
    c_environmentScope data(kDataHomeVariable, temp / "share");
    temp.WriteFile("share/applications/quillmere.desktop", "");
    CreateDataFolder();
    EXPECT_EQ(c_appState.dataPath, temp / "share/Quillmere/Data/");
    EXPECT_FALSE(fs::exists(temp / "bin/Data"));

    // Portable use: a settings file beside the program keeps Data there too.
    temp.WriteFile("bin/quillmere.ini", "");
    CreateDataFolder();
    EXPECT_EQ(c_appState.dataPath, temp / "bin/Data/");
}

TEST_F(WorkingFolders, AFileInTheWayStopsTheProgram)
{
    temp.WriteFile("bin/Data", "");
    c_appState.language = 9;
    EXPECT_FALSE(CreateDataFolder());
    EXPECT_EQ(c_appState.dataPath, NativePath(temp / "bin/Data")) << "no separator is added";
    ASSERT_EQ(window.errorBoxes.size(), 1u);
    EXPECT_EQ(window.errorBoxes[0].text, "Cannot create the path 'Data'. The program stopped.");
    EXPECT_EQ(window.errorBoxes[0].caption, "Error");
    EXPECT_EQ(window.closeRequests, 1);

#ifndef _WIN32
    c_environmentScope runtime("XDG_RUNTIME_DIR", std::nullopt);
    c_environmentScope tmp("TMPDIR", temp.Path());
    const std::string folder = temp / ("Quillmere-" + std::to_string(::geteuid()));
    temp.WriteFile(fs::path(folder).filename().string(), "");
    c_appState.language = 7;
    EXPECT_FALSE(CreateTempFolder());
    ASSERT_EQ(window.errorBoxes.size(), 2u);
    EXPECT_EQ(window.errorBoxes[1].text,
              "Das Verzeichnis 'Temp' kann nicht angelegt werden. Das Progamm wird abgebrochen.\n'" + folder +
                  "' ist kein Verzeichnis");
    EXPECT_EQ(window.errorBoxes[1].caption, "Fehler");
    EXPECT_EQ(window.closeRequests, 2);
#endif
}

// Users who share /tmp must not share the folder, and nobody else may read its copies.
TEST_F(WorkingFolders, TempFolderBelongsToTheUserAlone)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows has one temporary folder per user and no POSIX permissions";
#else
    c_environmentScope runtime("XDG_RUNTIME_DIR", std::nullopt);
    c_environmentScope tmp("TMPDIR", temp.Path() + "/");
    const mode_t oldMask = ::umask(0);
    EXPECT_TRUE(CreateTempFolder());
    ::umask(oldMask);
    const std::string folder = temp / ("Quillmere-" + std::to_string(::geteuid()));
    EXPECT_EQ(c_appState.tempPath, folder + "/");
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all) << "private whatever the umask";

    c_environmentScope runtimeSet("XDG_RUNTIME_DIR", temp.MakeFolder("run"));
    EXPECT_TRUE(CreateTempFolder());
    EXPECT_EQ(c_appState.tempPath, temp / "run/Quillmere/");
    EXPECT_TRUE(window.errorBoxes.empty());
#endif
}

TEST_F(WorkingFolders, ATempFolderOthersCouldTamperWithIsRefused)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows has one temporary folder per user and no POSIX permissions";
#else
    c_environmentScope runtime("XDG_RUNTIME_DIR", temp.Path());
    c_appState.language = 9;
    temp.MakeFolder("elsewhere");
    fs::create_directory_symlink(temp / "elsewhere", temp / "Quillmere");
    EXPECT_FALSE(CreateTempFolder());
    ASSERT_EQ(window.errorBoxes.size(), 1u);
    EXPECT_EQ(window.errorBoxes[0].text,
              "Cannot create the path 'Temp'. The program stopped.\n'" + temp / "Quillmere" + "' is a link");
    EXPECT_EQ(window.closeRequests, 1);

    // Our own folder, left open to everybody by an earlier run, is closed again.
    fs::remove(temp / "Quillmere");
    temp.MakeFolder("Quillmere");
    fs::permissions(temp / "Quillmere", fs::perms::all);
    c_appState.tempPath = temp / "Quillmere/";
    EXPECT_TRUE(CheckTempFolder());
    EXPECT_EQ(fs::status(temp / "Quillmere").permissions(), fs::perms::owner_all);

    if (::geteuid() == 0) {
        ASSERT_EQ(::chown((temp / "Quillmere").c_str(), 65534, 65534), 0);
        EXPECT_FALSE(CheckTempFolder());
        ASSERT_EQ(window.errorBoxes.size(), 2u);
        EXPECT_EQ(window.errorBoxes[1].text, "Cannot create the path 'Temp'. The program stopped.\n'" + temp / "Quillmere" +
                                                 "' belongs to another user");
    }

    // A folder the user names himself is his choice.
    c_appState.tempPath = temp / "elsewhere/";
    fs::permissions(temp / "elsewhere", fs::perms::all);
    EXPECT_TRUE(CheckTempFolder());
    EXPECT_EQ(fs::status(temp / "elsewhere").permissions(), fs::perms::all);
#endif
}

TEST_F(WorkingFolders, ChecksRecreateMissingFoldersAndStopOnAFile)
{
    c_appState.dataPath = temp / "data/";
    c_appState.tempPath = temp / "tmp/";
    CheckDataFolder();
    CheckTempFolder();
    EXPECT_TRUE(fs::is_directory(temp / "data"));
    EXPECT_TRUE(fs::is_directory(temp / "tmp"));
    EXPECT_TRUE(window.errorBoxes.empty());

    fs::remove(temp / "data");
    temp.WriteFile("data", "");
    c_appState.language = 9;
    CheckDataFolder();
    ASSERT_EQ(window.errorBoxes.size(), 1u);
    EXPECT_EQ(window.errorBoxes[0].text, "Cannot create the path 'Data'. The program stopped.");
    EXPECT_EQ(window.closeRequests, 1);
}

TEST_F(WorkingFolders, ExploreDataOpensTheFolderOrASubFolder)
{
    c_appState.dataPath = temp / "data/";
    ExploreData();
    ExploreData("Cuirass");
    EXPECT_TRUE(fs::is_directory(temp / "data")) << "a missing folder is created first";
    EXPECT_EQ(window.openedFolders, (std::vector<std::string>{temp / "data/", temp / "data/Cuirass"}));
}

TEST_F(WorkingFolders, BrowseGameDataTakesTheChosenFolderWithASeparator)
{
    c_appState.OblivionData = "/old/";
    window.chosenFolders = {std::nullopt, std::string("/games/Oblivion/Data"), std::string("/games/x/")};
    BrowseGameData();
    EXPECT_EQ(c_appState.OblivionData, "/old/") << "cancel keeps the folder";
    BrowseGameData();
    EXPECT_EQ(c_appState.OblivionData, std::string("/games/Oblivion/Data") + kPathSeparator);
    c_appState.language = 9;
    BrowseGameData();
    EXPECT_EQ(c_appState.OblivionData, "/games/x/");
    EXPECT_EQ(window.folderDialogTitles,
              (std::vector<std::string>{"Pfad für Oblivion Data", "Pfad für Oblivion Data", "Path for Oblivion Data"}));
}

// A folder without the game's master file is taken only when the user says so; the game's
// folder (its master file in any letter case) is taken without a question.
TEST_F(WorkingFolders, BrowseGameDataAsksBeforeTakingAFolderWithoutTheGame)
{
    const std::string game = temp.MakeFolder("Oblivion/Data");
    temp.WriteFile("Oblivion/Data/OBLIVION.ESM", "");
    const std::string other = temp.MakeFolder("Pictures");
    c_appState.language = 9;
    c_appState.OblivionData = "/old/";
    window.chosenFolders = {other, other, game};
    window.answers = {false, true};
    BrowseGameData();
    EXPECT_EQ(c_appState.OblivionData, "/old/") << "No keeps the folder";
    ASSERT_EQ(window.questions.size(), 1u);
    EXPECT_EQ(window.questions[0].text,
              "The folder holds no Oblivion.esm and does not look like the game's 'Data' folder.\nUse it anyway?");
    EXPECT_EQ(window.questions[0].caption, "Question");
    BrowseGameData();
    EXPECT_EQ(c_appState.OblivionData, other + kPathSeparator);
    BrowseGameData();
    EXPECT_EQ(c_appState.OblivionData, game + kPathSeparator);
    EXPECT_EQ(window.questions.size(), 2u);
}

}  // namespace
