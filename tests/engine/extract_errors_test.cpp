#include "extract/extract_command.h"
#include "tests/engine/game_folder_fixture.h"

namespace {

TEST_F(GameFolderTest, EveryMissingKindOfEveryTextureIsListed)
{
    c_appState.FlagNMap = 1;
    c_appState.FlagGMap = 1;
    Loose("textures/a.dds", TinyDds("a"));
    Loose("textures/c.dds", TinyDds("c"));
    Loose("textures/c_g.dds", TinyDds("c_g"));
    Loose("textures/d_g.dds", TinyDds("d_g"));
    SetRows({Loose("meshes/first.nif", NifWithTextures({"textures\\a.dds", "textures\\b.dds"})),
             Loose("meshes/second.nif", NifWithTextures({"textures\\c.dds", "textures\\d.dds"}))});

    ExtractTextures();

    // A texture missing after one that was found is listed all the same; without its base
    // texture a loose map is not looked for.
    const std::vector<std::string> expected{"first", "   a_n", "   a_g", "   b", "   b_n", "   b_g",
                                            "second", "   c_n", "   d", "   d_n", "   d_g"};
    EXPECT_EQ(Errors(), expected);
    // The summary names the kinds found for no NIF of the run.
    EXPECT_EQ(FinalStatus(), "No: Normal Map, ");
    ASSERT_EQ(window.shownTextureErrors.size(), 1u);
    EXPECT_EQ(window.shownTextureErrors[0], expected);
}

TEST_F(GameFolderTest, AMapInAnotherArchiveThanItsTextureIsNotSearchedFor)
{
    c_appState.FlagNMap = 1;
    Archive(kTextures, {{"textures\\a.dds", TinyDds("a")}});
    Archive(kAddOnTextures, {{"textures\\a_n.dds", TinyDds("a_n")}});
    SetRows({Loose("meshes/m.nif", NifWithTextures({"textures\\a.dds"}))});

    ExtractTextures();

    EXPECT_EQ(FilesBelow(work), std::vector<std::string>{"m/textures/a.dds"});
    EXPECT_EQ(Errors(), (std::vector<std::string>{"m", "   a_n"}));
    EXPECT_EQ(FinalStatus(), "No: Normal Map, ");
}

// The error list names a missing map after the destination of its texture as written: the
// texture's target with the blanks around its parts trimmed, the map's suffix put before
// that target's extension.
struct c_errorLineCase {
    const char* name;
    const char* texture;  // as the NIF stores it
    std::vector<std::string> lines;
};

class ErrorLineTest : public GameFolderTest, public ::testing::WithParamInterface<c_errorLineCase> {};

TEST_P(ErrorLineTest, NamesEachMissingKindAfterTheCleanedTarget)
{
    c_appState.FlagNMap = 1;
    c_appState.FlagGMap = 1;
    SetRows({Loose("meshes/lantern07b.nif", NifWithTextures({GetParam().texture}))});

    ExtractTextures();

    std::vector<std::string> expected{"lantern07b"};
    for (const std::string& line : GetParam().lines) {
        expected.push_back("   " + line);
    }
    EXPECT_EQ(Errors(), expected);
    EXPECT_TRUE(FilesBelow(work).empty());
}

INSTANTIATE_TEST_SUITE_P(
    StoredNames, ErrorLineTest,
    ::testing::Values(
        c_errorLineCase{"TrailingBlank", "textures\\clutter\\farm\\exterior\\lantern07.dds ",
                        {"lantern07", "lantern07_n", "lantern07_g"}},
        c_errorLineCase{"TrailingBlanks", "textures\\a\\lantern07.dds   ", {"lantern07", "lantern07_n", "lantern07_g"}},
        c_errorLineCase{"BlanksAroundTheName", "textures\\a\\ lantern07 .dds ", {"lantern07 ", "lantern07 _n", "lantern07 _g"}},
        c_errorLineCase{"BlankBeforeTheExtension", "textures\\a\\lantern07 .dds", {"lantern07 ", "lantern07 _n", "lantern07 _g"}},
        c_errorLineCase{"UpperCaseExtension", "TEXTURES\\A\\Lantern07.DDS", {"Lantern07", "Lantern07_n", "Lantern07_g"}},
        c_errorLineCase{"BlankInAFolder", "textures\\farm \\lantern07.dds", {"lantern07", "lantern07_n", "lantern07_g"}},
        // Only blanks are trimmed: a trailing dot stays in the target, and so in the four
        // characters taken as its extension.
        c_errorLineCase{"TrailingDot", "textures\\a\\lantern07.dds.", {"lantern07.", "lantern07.dds_n", "lantern07.dds_g"}},
        // Without a dot the suffix goes first, before the name's last four characters.
        c_errorLineCase{"NoExtension", "textures\\a\\lantern07", {"lante", "_n", "_g"}}),
    [](const ::testing::TestParamInfo<c_errorLineCase>& param) { return std::string(param.param.name); });

struct c_summaryCase {
    const char* name;
    std::int16_t language;
    bool normal;
    bool glow;
    const char* status;
};

class SummaryTest : public GameFolderTest, public ::testing::WithParamInterface<c_summaryCase> {};

TEST_P(SummaryTest, NamesTheKindsNeverFound)
{
    c_appState.language = GetParam().language;
    c_appState.FlagNMap = GetParam().normal ? 1 : 0;
    c_appState.FlagGMap = GetParam().glow ? 1 : 0;
    SetRows({Loose("meshes/m.nif", NifWithTextures({"textures\\none.dds"}))});

    ExtractTextures();

    EXPECT_EQ(FinalStatus(), GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Texts, SummaryTest,
                         ::testing::Values(c_summaryCase{"English", 9, false, false, "No: Texture, "},
                                           c_summaryCase{"German", 7, false, false, "Keine: Textur, "},
                                           c_summaryCase{"AllKinds", 9, true, true, "No: Texture, Normal Map, Glow Map "},
                                           c_summaryCase{"AllKindsGerman", 7, true, true,
                                                         "Keine: Textur, Normal Map, Glow Map "}),
                         [](const ::testing::TestParamInfo<c_summaryCase>& param) { return std::string(param.param.name); });

TEST_F(GameFolderTest, UnreadableNifsAreListedAndMissingOrEmptyOnesAreNot)
{
    Archive(kMeshes, {{"meshes\\broken.nif", "not a mesh at all"}});
    SetRows({Loose("meshes/garbage.nif", "Gamebryo File Format, Version 20.0.0.5\nbroken"), Loose("meshes/empty.nif", ""),
             game + "/meshes/gone.nif", Entry(kMeshes, "meshes\\broken.nif"), Entry(kMeshes, "meshes\\absent.nif")});

    ExtractTextures();

    EXPECT_EQ(Errors(), (std::vector<std::string>{"garbage", "   (NIF file cannot be read)", "broken",
                                                  "   (NIF file cannot be read)"}));
    EXPECT_EQ(FinalStatus(), "No: Texture, ");
}

TEST_F(GameFolderTest, UnreadableNifLineInGerman)
{
    c_appState.language = 7;
    SetRows({Loose("meshes/garbage.nif", "garbage")});

    ExtractTextures();

    EXPECT_EQ(Errors(), (std::vector<std::string>{"garbage", "   (Nif-Datei nicht lesbar)"}));
    EXPECT_EQ(FinalStatus(), "Keine: Textur, ");
}

TEST_F(GameFolderTest, ArchivesThatCannotBeOpenedAreStepsWithoutFiles)
{
    Loose(kTextures, "this is no archive");
    Loose("Broken.bsa", "BSA");
    Loose(kMeshes, "");
    Archive(kAddOnTextures, {{"textures\\a.dds", TinyDds("addon")}});
    SetRows({Loose("meshes/m.nif", NifWithTextures({"textures\\a.dds"})), Entry(kMeshes, "meshes\\m2.nif"),
             Entry("Broken.bsa", "meshes\\m3.nif")});

    ExtractTextures();

    EXPECT_EQ(FilesBelow(work), std::vector<std::string>{"m/textures/a.dds"});
    EXPECT_EQ(ReadWork("m/textures/a.dds"), TinyDds("addon"));
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(FinalStatus(), "Complete");
}

TEST_F(GameFolderTest, AFailedWriteIsReportedAsSuchAndLeavesNoPartialFile)
{
    c_appState.DirTxtr = 1;
    Loose("textures/a.dds", TinyDds("loose"));
    Archive(kTextures, {{"textures\\a.dds", TinyDds("archive")}});
    // A folder where the "Textures" layout would put the file: that write cannot succeed.
    std::filesystem::create_directories(work + "/textures/a.dds");
    SetRows({Loose("meshes/m.nif", NifWithTextures({"textures\\a.dds"}))});

    ExtractTextures();

    // The texture exists: it is not listed as missing, and the search ends with its source.
    EXPECT_EQ(Errors(), (std::vector<std::string>{"m", "   Not written: " + NativePath(work + "/textures/a.dds") + " (Is a directory)"}));
    EXPECT_EQ(FinalStatus(), "Files not written: 1");
    EXPECT_EQ(c_appState.writeFailures, 1);
    EXPECT_EQ(FilesBelow(work), std::vector<std::string>{"m/textures/a.dds"});
    EXPECT_EQ(ReadWork("m/textures/a.dds"), TinyDds("loose"));
}

TEST_F(GameFolderTest, HostileNamesNeverLeaveTheWorkingFolders)
{
    c_appState.FlagNMap = 1;
    c_appState.DirTxtr = 1;
    c_appState.DirMesh = 1;
    const std::string nif = NifWithTextures({"textures\\fine.dds", "..\\..\\..\\x.dds", "textures\\..\\..\\..\\y.dds",
                                             "/tmp/quillmere-hostile-z.dds", "C:\\w.dds", "textures/../../v.dds"});
    Archive("Evil.bsa", {{"meshes\\evil.nif", nif},
                         {"meshes\\..\\..\\..\\..\\out.nif", nif},
                         {"..\\..\\..\\x.dds", TinyDds("x")},
                         {"textures\\..\\..\\..\\y.dds", TinyDds("y")},
                         {"textures\\fine.dds", TinyDds("fine")},
                         {"textures\\fine_n.dds", TinyDds("fine_n")}});
    Loose("x.dds", TinyDds("x"));
    SetRows({Entry("Evil.bsa", "meshes\\evil.nif"), Entry("Evil.bsa", "meshes\\..\\..\\..\\..\\out.nif"),
             Entry("Evil.bsa", "..\\..\\x.nif")});

    ExtractTextures();

    EXPECT_EQ(FilesBelow(work), (std::vector<std::string>{"evil/textures/fine.dds", "evil/textures/fine_n.dds",
                                                          "meshes/evil.nif", "textures/fine.dds", "textures/fine_n.dds"}));
    EXPECT_EQ(FilesBelow(temp), std::vector<std::string>{"Evil/meshes/evil.nif"});
    EXPECT_EQ(FilesBelow(folder.Path()).size(), 8u) << "nothing was written beside the three folders";
    EXPECT_FALSE(std::filesystem::exists("/tmp/quillmere-hostile-z.dds"));
    EXPECT_EQ(Errors(), (std::vector<std::string>{"evil", "   x", "   x_n", "   y", "   y_n", "   quillmere-hostile-z", "   quillmere-hostile-z_n", "   w",
                                                  "   w_n", "   v", "   v_n"}));
    EXPECT_EQ(FinalStatus(), "Complete");
}

// Names whose parts turn into ".." only once blanks are trimmed, control bytes dropped or
// Windows drops trailing dots: none of them may lead a write out of the working folders.
TEST_F(GameFolderTest, NamesThatBecomeParentFoldersOnlyWhenCleanedAreRefused)
{
    c_appState.FlagNMap = 1;
    c_appState.FlagGMap = 1;
    c_appState.DirTxtr = 1;
    c_appState.DirMesh = 1;
    const std::vector<std::string> hostile = {
        "textures\\ ..\\ ..\\ ..\\qm-escape-1.dds", "textures\\.. \\.. \\qm-escape-2.dds", "textures\\..\t\\..\\qm-escape-3.dds",
        "textures\\..\x01\\..\\qm-escape-4.dds",   "textures\\\x7f..\\qm-escape-5.dds",    "textures\\c:..\\qm-escape-6.dds",
        "textures\\...\\...\\qm-escape-7.dds",     "textures\\. .\\qm-escape-8.dds"};
    std::vector<std::string> textures = {"textures\\fine.dds"};
    std::vector<c_archivedFile> archived = {{"textures\\fine.dds", TinyDds("fine")}};
    for (const std::string& name : hostile) {
        textures.push_back(name);
        archived.push_back({name, TinyDds("evil")});
        archived.push_back({name.substr(0, name.size() - 4) + "_n.dds", TinyDds("evil")});
        archived.push_back({name.substr(0, name.size() - 4) + "_g.dds", TinyDds("evil")});
    }
    const std::string nif = NifWithTextures(textures);
    archived.push_back({"meshes\\fine.nif", nif});
    archived.push_back({"meshes\\ ..\\ ..\\ ..\\qm-escape-mesh.nif", nif});
    archived.push_back({"meshes\\..\t\\..\\qm-escape-mesh2.nif", nif});
    Archive("Evil.bsa", archived);
    std::vector<std::string> rows = {Entry("Evil.bsa", "meshes\\fine.nif"), Entry("Evil.bsa", "meshes\\ ..\\ ..\\ ..\\qm-escape-mesh.nif"),
                                     Entry("Evil.bsa", "meshes\\..\t\\..\\qm-escape-mesh2.nif")};
    std::vector<std::string> written = {"fine/textures/fine.dds", "meshes/fine.nif", "textures/fine.dds"};
#ifndef _WIN32
    // Only here can a folder on disk be named " ..".
    rows.push_back(Loose(std::string("meshes/ ../loose.nif"), nif));
    written.insert(written.begin() + 1, "loose/textures/fine.dds");
#endif
    SetRows(rows);

    ExtractTextures();

    EXPECT_EQ(FilesBelow(work), written);
    EXPECT_EQ(FilesBelow(temp), std::vector<std::string>{"Evil/meshes/fine.nif"});
    for (const std::string& above : {folder.Path(), folder / "Work", folder / "Game"}) {
        for (const auto& entry : std::filesystem::directory_iterator(above)) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "Game" || name == "Work" || name == "Temp" || name == "Data" || name == "meshes")
                << entry.path();
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path())) {
        EXPECT_EQ(entry.path().filename().string().rfind("qm-escape", 0), std::string::npos) << entry.path();
    }
}

// When a working folder is refused the program says it stops: nothing more may happen.
TEST_F(GameFolderTest, ARefusedWorkingFolderStopsTheExtraction)
{
    Archive(kTextures, {{"textures\\a.dds", TinyDds("a")}});
    SetRows({Loose("meshes/m.nif", NifWithTextures({"textures\\a.dds"}))});
    std::filesystem::remove_all(temp);
    folder.WriteFile("Temp", "a file in the way");

    ExtractTextures();

    EXPECT_TRUE(FilesBelow(work).empty());
    ASSERT_EQ(window.errorBoxes.size(), 1u);
    EXPECT_EQ(window.errorBoxes[0].text, "Cannot create the path 'Temp'. The program stopped.");
    EXPECT_EQ(window.closeRequests, 1);
    EXPECT_TRUE(window.statusTexts.empty());
    EXPECT_TRUE(window.questions.empty());
}

// Cancelled between two NIFs: what the finished ones wrote stays whole, the rest is not
// touched, and the status says how far the work got.
TEST_F(GameFolderTest, ACancelStopsBetweenNifsAndSaysHowFarItGot)
{
    std::vector<c_archivedFile> textures;
    std::vector<std::string> rows;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        textures.push_back({std::string("textures\\") + name + ".dds", TinyDds(name)});
        rows.push_back(Loose(std::string("meshes/") + name + ".nif", NifWithTextures({std::string("textures\\") + name + ".dds"})));
    }
    Archive(kTextures, textures);
    SetRows(rows);
    window.cancelAfterSteps = 2;

    ExtractTextures();

    EXPECT_EQ(FinalStatus(), "Cancelled after 2 of 5 entries");
    EXPECT_EQ(FilesBelow(work), (std::vector<std::string>{"a/textures/a.dds", "b/textures/b.dds"}));
    EXPECT_EQ(ReadWork("b/textures/b.dds"), TinyDds("b"));
    EXPECT_EQ(window.workTotals, std::vector<int>{5});
    EXPECT_TRUE(window.shownTextureErrors.empty()) << "a cancelled run shows no error list";
}

struct c_refusalCase {
    const char* name;
    bool rows;
    int kinds;      // FlagTxtr
    int groupings;  // DirName
    std::int16_t language;
    const char* status;
};

class RefusalTest : public GameFolderTest, public ::testing::WithParamInterface<c_refusalCase> {};

TEST_P(RefusalTest, RefusesWithItsStatusText)
{
    const c_refusalCase& test = GetParam();
    c_appState.language = test.language;
    c_appState.FlagTxtr = test.kinds;
    c_appState.DirName = test.groupings;
    c_appState.txtrErrors = {"left from the last run"};
    if (test.rows) {
        SetRows({Loose("meshes/m.nif", NifWithTextures({"textures\\a.dds"}))});
    }

    ExtractTextures();

    EXPECT_EQ(window.statusTexts, std::vector<std::string>{test.status});
    EXPECT_TRUE(Errors().empty());
    EXPECT_TRUE(window.questions.empty());
    EXPECT_EQ(FilesBelow(work), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Preconditions, RefusalTest,
    ::testing::Values(c_refusalCase{"EmptyListComesFirst", false, 0, 0, 9, "There are no data in the list"},
                      c_refusalCase{"EmptyListGerman", false, 1, 1, 7, "Kein Eintrag in der Liste"},
                      c_refusalCase{"NoOptionBeforeNoGrouping", true, 0, 0, 9, "Please choose an option"},
                      c_refusalCase{"NoOptionGerman", true, 0, 1, 7, "Bitte eine Option ausw\xC3\xA4hlen"},
                      c_refusalCase{"NoGrouping", true, 1, 0, 9, "Please choose a grouping"},
                      c_refusalCase{"NoGroupingGerman", true, 1, 0, 7, "Bitte eine Gruppierung ausw\xC3\xA4hlen"}),
    [](const ::testing::TestParamInfo<c_refusalCase>& param) { return std::string(param.param.name); });

TEST_F(GameFolderTest, AnsweringNoExtractsNothing)
{
    for (const std::int16_t language : {std::int16_t{9}, std::int16_t{7}}) {
        c_appState.language = language;
        window.defaultAnswer = false;
        Loose("textures/a.dds", TinyDds("a"));
        SetRows({Loose("meshes/m.nif", NifWithTextures({"textures\\a.dds"})),
                 Loose("meshes/n.nif", NifWithTextures({"textures\\a.dds"}))});

        ExtractTextures();

        EXPECT_EQ(FilesBelow(work), std::vector<std::string>{});
        EXPECT_EQ(FinalStatus(), language == 7 ? "Vorgang wurde abgegrochen" : "Cancel operation");
        ASSERT_FALSE(window.questions.empty());
        EXPECT_EQ(window.questions.back().text, language == 7 ? "2 Eintr\xC3\xA4ge extrahieren" : "2 entries to be extracted");
        EXPECT_EQ(window.questions.back().caption, language == 7 ? "Frage" : "Question");
    }
}

TEST_F(GameFolderTest, OneRowIsExtractedWithoutAQuestionSelectedOrNot)
{
    Loose("textures/a.dds", TinyDds("a"));
    SetRows({Loose("meshes/m.nif", NifWithTextures({"textures\\a.dds"}))});
    list.SetSelected(0, false);

    ExtractTextures();

    EXPECT_TRUE(window.questions.empty());
    EXPECT_EQ(window.statusTexts, std::vector<std::string>{"Complete"});
    EXPECT_EQ(FilesBelow(work), std::vector<std::string>{"m/textures/a.dds"});
}

}  // namespace
