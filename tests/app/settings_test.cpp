#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/app_state.h"
#include "app/file_system.h"
#include "app/program_path.h"
#include "app/settings.h"
#include "tests/fakes/environment.h"
#include "tests/fakes/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class Settings : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetProgramPath(temp / "quillmere");
        c_appState = c_applicationState();
    }
    void TearDown() override
    {
        SetProgramPath("");
        c_appState = c_applicationState();
    }

    void WriteSettings(const std::string& body) const { temp.WriteFile("quillmere.ini", "[Quillmere]\n" + body); }

    c_tempFolder temp;
};

TEST_F(Settings, FileSitsBesideTheProgramWhenItsFolderIsWritable)
{
    GetIniPath();
    EXPECT_EQ(iniPath, temp / "quillmere.ini");
}

TEST_F(Settings, FileGoesToTheConfigurationFolderOtherwise)
{
    c_environmentScope config(kConfigHomeVariable, temp / "config");
    SetProgramPath(temp / "missing-folder/quillmere");
    GetIniPath();
    EXPECT_EQ(iniPath, temp / "config/Quillmere/quillmere.ini");

    SetIniSection("Quillmere");
    EXPECT_TRUE(WriteIniInt("DirMesh", 1));
    EXPECT_EQ(ReadFileContents(iniPath), "[Quillmere]\nDirMesh=1\n");
}

// An installed program (in the bin folder of a prefix whose share folder holds its desktop
// entry or icon) keeps its settings in the configuration folder even when bin is writable;
// a settings file beside it still wins, for portable use.
TEST_F(Settings, AnInstalledProgramUsesTheConfigurationFolderUnlessAFileIsBesideIt)
{
    c_environmentScope config(kConfigHomeVariable, temp / "config");
    struct c_case {
        const char* what;
        const char* marker;    // a file of the prefix's share folder, or none
        bool settingsBeside;   // bin/quillmere.ini exists
        bool beside;
    } cases[] = {
        {"a folder named bin alone", nullptr, false, true},
        {"with the desktop entry", "share/applications/quillmere.desktop", false, false},
        {"with the icon", "share/icons/hicolor/scalable/apps/quillmere.svg", false, false},
        {"another program's desktop entry", "share/applications/other.desktop", false, true},
        {"installed, with a settings file beside it", "share/applications/quillmere.desktop", true, true},
    };
    int prefix = 0;
    for (const c_case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string root = "prefix" + std::to_string(++prefix) + "/";
        temp.MakeFolder(root + "bin");
        if (c.marker != nullptr) {
            temp.WriteFile(root + c.marker, "");
        }
        if (c.settingsBeside) {
            temp.WriteFile(root + "bin/quillmere.ini", "");
        }
        SetProgramPath(temp / (root + "bin/quillmere"));
        EXPECT_EQ(UserFilesBesideProgram(), c.beside);
        GetIniPath();
        EXPECT_EQ(iniPath, c.beside ? temp / (root + "bin/quillmere.ini") : temp / "config/Quillmere/quillmere.ini");
    }
}

TEST_F(Settings, RoundTripKeepsEverySettingAndTheRestOfTheFile)
{
    temp.WriteFile("quillmere.ini", "; written by hand\n[Other]\nKey=Value\n");
    c_applicationState& s = c_appState;
    s.OblivionData = "/games/Oblivion/Data with = and ; in it/";
    s.DateiFlag = 1;
    s.Splitter = 250;
    s.IsZoomed = 1;
    s.WindowLeft = 10;
    s.WindowTop = 20;
    s.WindowWidth = 1000;
    s.WindowHeight = 700;
    s.FlagTxtr = 0;
    s.FlagNMap = 1;
    s.FlagGMap = 1;
    s.DirName = 0;
    s.DirTxtr = 1;
    s.DirMesh = 1;
    s.Inspector = 0;
    s.InspectorHeight = 180;
    s.Language = -7;
    s.LastArchive = "/mods/out/My Textures.bsa";
    s.Mo2Instance = "/games/MO2 Oblivion";
    s.Mo2Profile = "Heavy Armor";
    const c_applicationState saved = s;
    SaveSettings();

    c_appState = c_applicationState();
    LoadSettings(1920, 1050);
    EXPECT_EQ(s.OblivionData, saved.OblivionData);
    EXPECT_EQ(s.DateiFlag, saved.DateiFlag);
    EXPECT_EQ(s.Splitter, saved.Splitter);
    EXPECT_EQ(s.IsZoomed, saved.IsZoomed);
    EXPECT_EQ(s.WindowLeft, saved.WindowLeft);
    EXPECT_EQ(s.WindowTop, saved.WindowTop);
    EXPECT_EQ(s.WindowWidth, saved.WindowWidth);
    EXPECT_EQ(s.WindowHeight, saved.WindowHeight);
    EXPECT_EQ(s.FlagTxtr, saved.FlagTxtr);
    EXPECT_EQ(s.FlagNMap, saved.FlagNMap);
    EXPECT_EQ(s.FlagGMap, saved.FlagGMap);
    EXPECT_EQ(s.DirName, saved.DirName);
    EXPECT_EQ(s.DirTxtr, saved.DirTxtr);
    EXPECT_EQ(s.DirMesh, saved.DirMesh);
    EXPECT_EQ(s.Inspector, saved.Inspector);
    EXPECT_EQ(s.InspectorHeight, saved.InspectorHeight);
    EXPECT_EQ(s.Language, saved.Language);
    EXPECT_EQ(s.LastArchive, saved.LastArchive);
    EXPECT_EQ(s.Mo2Instance, saved.Mo2Instance);
    EXPECT_EQ(s.Mo2Profile, saved.Mo2Profile);

    const std::string text = ReadFileContents(temp / "quillmere.ini").value_or("");
    EXPECT_EQ(text.rfind("; written by hand\n[Other]\nKey=Value\n\n[Quillmere]\nOblivionData=", 0), 0u) << text;
    // Written through a temporary file that is renamed: nothing else is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path()), fs::directory_iterator()), 1);
}

TEST_F(Settings, WithoutAFileTheDefaultsFollowTheScreen)
{
    LoadSettings(1920, 1050);
    EXPECT_EQ(c_appState.WindowWidth, 800);
    EXPECT_EQ(c_appState.WindowHeight, 640);
    EXPECT_EQ(c_appState.WindowLeft, 560);
    EXPECT_EQ(c_appState.WindowTop, 205);
    EXPECT_EQ(c_appState.Splitter, 360);
    EXPECT_EQ(c_appState.FlagTxtr, 1);
    EXPECT_EQ(c_appState.DirName, 1);
    EXPECT_EQ(c_appState.FlagNMap + c_appState.FlagGMap + c_appState.DirTxtr + c_appState.DirMesh, 0);
    EXPECT_EQ(c_appState.DateiFlag + c_appState.IsZoomed, 0);
    EXPECT_EQ(c_appState.Inspector, 1);
    EXPECT_EQ(c_appState.InspectorHeight + c_appState.Language, 0);
    EXPECT_EQ(c_appState.OblivionData, "");

    LoadSettings(700, 500);
    EXPECT_EQ(c_appState.WindowWidth, 700);
    EXPECT_EQ(c_appState.WindowHeight, 500);
    EXPECT_EQ(c_appState.WindowLeft, 0);
    EXPECT_EQ(c_appState.WindowTop, 0);
    EXPECT_EQ(c_appState.Splitter, 360);

    LoadSettings(300, 200);
    EXPECT_EQ(c_appState.Splitter, 300) << "the splitter is never wider than the window";
}

TEST_F(Settings, IntegersAreReadAsDecimalTextAndEmptyMeansDefault)
{
    struct c_case {
        const char* line;
        std::int32_t expected;
    } cases[] = {
        {"FlagTxtr=0", 0},
        {"FlagTxtr=", 1},
        {"flagTXTR=0", 0},
        {"FlagTxtr=  -12abc", -12},
        {"FlagTxtr=+7", 7},
        {"FlagTxtr=abc", 0},
        {"FlagTxtr=0x10", 0},
        {"FlagTxtr=99999999999", 2147483647},
        {"FlagTxtr=-99999999999", -2147483647 - 1},
        {"Other=0", 1},
    };
    for (const c_case& c : cases) {
        SCOPED_TRACE(c.line);
        WriteSettings(std::string(c.line) + "\n");
        LoadSettings(1920, 1050);
        EXPECT_EQ(c_appState.FlagTxtr, c.expected);
    }
}

TEST_F(Settings, ANegativePositionOrEmptySizeResetsAllFourPlacementValues)
{
    for (const char* bad : {"WindowLeft=-8", "WindowTop=-1", "WindowWidth=0", "WindowHeight=-5"}) {
        SCOPED_TRACE(bad);
        // Of two equal keys the first is read: the bad one.
        WriteSettings(std::string(bad) + "\nWindowLeft=5000\nWindowTop=4000\nWindowWidth=3000\nWindowHeight=2000\nSplitter=9999\n");
        LoadSettings(1920, 1050);
        EXPECT_EQ(c_appState.WindowLeft, 560);
        EXPECT_EQ(c_appState.WindowTop, 205);
        EXPECT_EQ(c_appState.WindowWidth, 800);
        EXPECT_EQ(c_appState.WindowHeight, 640);
        EXPECT_EQ(c_appState.Splitter, 9999) << "nothing else is checked";
    }
    WriteSettings("WindowLeft=5000\nWindowTop=4000\nWindowWidth=3000\nWindowHeight=2000\n");
    LoadSettings(1920, 1050);
    EXPECT_EQ(c_appState.WindowLeft, 5000) << "a window beyond the screen is used as read";
    EXPECT_EQ(c_appState.WindowWidth, 3000);
}

TEST_F(Settings, TextValuesAreCutTo1023Characters)
{
    WriteSettings("OblivionData=" + std::string(1500, 'd') + "\n");
    SetIniSection("Quillmere");
    EXPECT_EQ(ReadIniString("OblivionData", "default"), std::string(1023, 'd'));
    EXPECT_EQ(iniLastCount, 1023u);
    EXPECT_EQ(ReadIniString("Missing", "default"), "default");
    EXPECT_EQ(iniLastCount, 0u);
    EXPECT_EQ(ReadIniString("OblivionData", "default", "Elsewhere"), "default");
}

}  // namespace
