/*
 * Builds small game folders on disk, runs ExtractTextures over them and checks the working folder,
 * the error list and the status texts. Each test writes its files through GameFolderTest, queues
 * NIF entries with SetRows, calls ExtractTextures once and reads the results back. The settings
 * live in the global c_appState, which the fixture resets, so a test sets its flags in its own
 * body before the call. Competing copies of a texture get different TinyDds labels, so the
 * contents of a written file tell where it came from.
 */
#include <map>
#include <set>

#include "extract/extract_command.h"
#include "tests/engine/game_folder_fixture.h"
#include "tests/fakes/links.h"

namespace {

using c_places = std::set<std::string>;

// Where the NIF comes from: 1 the game's meshes archive, 2 the add-on's, 3 a mod archive,
// 4 a loose file. Where the texture lies: "main", "addon", "own" (the mod archive),
// "other" (another archive), "sound" (a sound archive), "loose".
struct c_chainCase {
    // Becomes the last part of the test's name, so it must be unique within the suite and hold
    // only letters, digits and underscores.
    const char* name;
    int sourceKind;
    c_places places;
    const char* foundIn;  // null: not found
};

class SourceChainTest : public GameFolderTest, public ::testing::WithParamInterface<c_chainCase> {};

TEST_P(SourceChainTest, TakesTheTextureFromTheFirstSourceOfItsChain)
{
    const c_chainCase& test = GetParam();
    const std::string texture = "textures\\x\\thing.dds";
    const std::string nif = NifWithTextures({texture});
    // Records are gathered per archive before any is written, since one archive may need several:
    // with kind 3 and place "own", MyMod.bsa gets the texture and the NIF in a single Archive
    // call.
    std::map<std::string, std::vector<c_archivedFile>> archives;
    const std::map<std::string, std::string> archiveOf{{"main", kTextures},   {"addon", kAddOnTextures},
                                                       {"own", "MyMod.bsa"},  {"other", "Other.bsa"},
                                                       {"sound", "Oblivion - Sounds.bsa"}};
    for (const std::string& place : test.places) {
        if (place == "loose") {
            Loose("textures/x/thing.dds", TinyDds(place));
        } else {
            archives[archiveOf.at(place)].push_back({texture, TinyDds(place)});
        }
    }
    const std::string inner = "meshes\\x\\thing.nif";
    std::string entry;
    // Entry only puts the list string together, so it can run before the archives are written;
    // Loose writes its file at once. For kind 3 the entry ends in MyMod:bsa\meshes\x\thing.nif,
    // with a colon for the extension's dot.
    switch (test.sourceKind) {
    case 1: archives[kMeshes].push_back({inner, nif}); entry = Entry(kMeshes, inner); break;
    case 2: archives[kAddOnMeshes].push_back({inner, nif}); entry = Entry(kAddOnMeshes, inner); break;
    case 3: archives["MyMod.bsa"].push_back({inner, nif}); entry = Entry("MyMod.bsa", inner); break;
    default: entry = Loose("meshes/x/thing.nif", nif); break;
    }
    for (const auto& [name, files] : archives) {
        Archive(name, files);
    }
    SetRows({entry});

    ExtractTextures();

    if (test.foundIn != nullptr) {
        EXPECT_EQ(ReadWork("thing/textures/x/thing.dds"), TinyDds(test.foundIn));
        EXPECT_EQ(FinalStatus(), "Complete");
        EXPECT_TRUE(Errors().empty());
    } else {
        EXPECT_EQ(FilesBelow(work), std::vector<std::string>{});
        EXPECT_EQ(FinalStatus(), "No: Texture, ");
        // The NIF's name comes first, then the missing texture, indented by three spaces and
        // without folder or extension. Both files are called thing here, hence the two similar
        // lines.
        EXPECT_EQ(Errors(), (std::vector<std::string>{"thing", "   thing"}));
    }
}

// In the longer chains each case drops the place that won the case before and, until the last
// step, keeps the next one, which pins the order pair by pair. A mod archive's NIF tries own,
// main, addon, other, loose; a loose NIF tries loose, main, addon, other. Cases that expect null
// put the texture only where that kind of NIF must not look.
INSTANTIATE_TEST_SUITE_P(
    Chains, SourceChainTest,
    ::testing::Values(c_chainCase{"GameMeshesUseTheMainArchive", 1, {"main", "loose"}, "main"},
                      c_chainCase{"GameMeshesLookNowhereElse", 1, {"addon", "other", "loose"}, nullptr},
                      c_chainCase{"AddOnMeshesUseTheAddOnArchive", 2, {"main", "addon"}, "addon"},
                      c_chainCase{"AddOnMeshesLookNowhereElse", 2, {"main", "loose"}, nullptr},
                      c_chainCase{"ModMeshesTryTheirOwnArchiveFirst", 3, {"own", "main", "loose"}, "own"},
                      c_chainCase{"ModMeshesThenTheMainArchive", 3, {"main", "addon", "loose"}, "main"},
                      c_chainCase{"ModMeshesThenTheAddOnArchive", 3, {"addon", "other"}, "addon"},
                      c_chainCase{"ModMeshesThenOtherArchives", 3, {"other", "loose"}, "other"},
                      c_chainCase{"ModMeshesSkipSoundArchivesForLooseFiles", 3, {"sound", "loose"}, "loose"},
                      c_chainCase{"ModMeshesNeverUseSoundArchives", 3, {"sound"}, nullptr},
                      c_chainCase{"LooseMeshesTryLooseFilesFirst", 4, {"loose", "main", "addon"}, "loose"},
                      c_chainCase{"LooseMeshesThenTheMainArchive", 4, {"main", "addon"}, "main"},
                      c_chainCase{"LooseMeshesThenTheAddOnArchive", 4, {"addon", "other"}, "addon"},
                      c_chainCase{"LooseMeshesThenOtherArchives", 4, {"other"}, "other"},
                      c_chainCase{"LooseMeshesNeverUseSoundArchives", 4, {"sound"}, nullptr}),
    [](const ::testing::TestParamInfo<c_chainCase>& param) { return std::string(param.param.name); });

struct c_groupingCase {
    const char* name;
    bool fromArchive;
    // The three groupings add up: with all of them at 1, each texture is written below the NIF's
    // name and again at its game path, and the mesh once, seven files in all.
    int dirName;
    int dirTxtr;
    int dirMesh;
    // Must be in byte order, since it is compared as a whole with the sorted result of FilesBelow:
    // upper case comes before lower case, and Iron.dds before Iron_n.dds because a dot sorts
    // before an underscore.
    std::vector<std::string> files;  // below the working Data folder
};

class GroupingTest : public GameFolderTest, public ::testing::WithParamInterface<c_groupingCase> {};

// The NIF names textures\armor\iron.dds; the files are spelled differently in the archive
// and on disk, so that each layout shows whose spelling it takes.
TEST_P(GroupingTest, WritesEachKindWhereTheGroupingsSay)
{
    const c_groupingCase& test = GetParam();
    // The NIF names the base texture alone; these flags have its normal and glow maps looked for
    // under the same name plus _n and _g.
    c_appState.FlagNMap = 1;
    c_appState.FlagGMap = 1;
    c_appState.DirName = test.dirName;
    c_appState.DirTxtr = test.dirTxtr;
    c_appState.DirMesh = test.dirMesh;
    const std::string nif = NifWithTextures({"textures\\armor\\iron.dds"});
    std::string entry;
    if (test.fromArchive) {
        Archive(kMeshes, {{"meshes\\armor\\cuirass.nif", nif}});
        Archive(kTextures, {{"Textures\\Armor\\Iron.dds", TinyDds("base")},
                            {"Textures\\Armor\\Iron_n.dds", TinyDds("normal"), false},
                            {"textures\\armor\\iron_g.dds", TinyDds("glow")}});
        entry = Entry(kMeshes, "meshes\\armor\\cuirass.nif");
    } else {
        Loose("Textures/Armor/Iron.DDS", TinyDds("base"));
        Loose("Textures/Armor/iron_N.dds", TinyDds("normal"));
        Loose("Textures/Armor/IRON_G.DDS", TinyDds("glow"));
        entry = Loose("meshes/armor/cuirass.nif", nif);
    }
    SetRows({entry});

    ExtractTextures();

    EXPECT_EQ(FinalStatus(), "Complete");
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(FilesBelow(work), test.files);
    for (const std::string& file : test.files) {
        const std::string contents = ReadWork(file);
        if (file.ends_with(".nif")) {
            EXPECT_EQ(contents, nif);
        } else if (file.find("_n.") != std::string::npos || file.find("_N.") != std::string::npos) {
            EXPECT_EQ(contents, TinyDds("normal")) << file;
        } else if (file.find("_g.") != std::string::npos) {
            EXPECT_EQ(contents, TinyDds("glow")) << file;
        } else {
            EXPECT_EQ(contents, TinyDds("base")) << file;
        }
    }
    // A NIF from an archive is also unpacked below the temporary folder, under the archive's name
    // without its extension, and is still there after the run whatever DirMesh says.
    if (test.fromArchive) {
        EXPECT_EQ(Read(temp + "/Oblivion - Meshes/meshes/armor/cuirass.nif"), nif);
    }
}

// Below the NIF's name the files take the NIF's spelling for both sources, and the maps follow it
// too: iron_N.dds on disk becomes iron_n.dds.
const std::vector<std::string> kByNif{"cuirass/textures/armor/iron.dds", "cuirass/textures/armor/iron_g.dds",
                                      "cuirass/textures/armor/iron_n.dds"};
// The glow map's record is spelt in lower case, but its folder is the one the base texture
// made: one folder per game path, as on Windows.
const std::vector<std::string> kArchiveLayout{"Textures/Armor/Iron.dds", "Textures/Armor/Iron_n.dds",
                                              "Textures/Armor/iron_g.dds"};
const std::vector<std::string> kLooseLayout{"textures/armor/iron.dds", "textures/armor/iron_g.dds",
                                            "textures/armor/iron_n.dds"};

std::vector<std::string> Sorted(std::vector<std::string> files)
{
    std::sort(files.begin(), files.end());
    return files;
}

// Sorting has to follow the joining, as lists that are each in order need not be so end to end: in
// the archive case the Textures/ paths move ahead of cuirass/, because T sorts before c.
std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return Sorted(all);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, GroupingTest,
    ::testing::Values(
        c_groupingCase{"ArchiveByNifName", true, 1, 0, 0, kByNif},
        c_groupingCase{"ArchiveByTexturesTakesTheRecordSpelling", true, 0, 1, 0, Sorted(kArchiveLayout)},
        c_groupingCase{"ArchiveMeshesOnly", true, 0, 0, 1, {"meshes/armor/cuirass.nif"}},
        c_groupingCase{"ArchiveAllGroupings", true, 1, 1, 1, Joined({kByNif, kArchiveLayout, {"meshes/armor/cuirass.nif"}})},
        c_groupingCase{"LooseByNifName", false, 1, 0, 0, kByNif},
        c_groupingCase{"LooseByTexturesTakesTheNifSpelling", false, 0, 1, 0, kLooseLayout},
        c_groupingCase{"LooseMeshesOnly", false, 0, 0, 1, {"meshes/armor/cuirass.nif"}},
        c_groupingCase{"LooseAllGroupings", false, 1, 1, 1, Joined({kByNif, kLooseLayout, {"meshes/armor/cuirass.nif"}})}),
    [](const ::testing::TestParamInfo<c_groupingCase>& param) { return std::string(param.param.name); });

// Names inside archives and NIFs are Windows-1252, where E4 is ä and C4 is Ä; on disk the same
// letters are C3 A4 and C3 84 in UTF-8. Matching must therefore fold case beyond ASCII as well as
// convert.
TEST_F(GameFolderTest, ArchivesAndLooseFilesAreFoundWhateverTheirCase)
{
    c_appState.DirTxtr = 1;
    // A hex escape swallows every hex digit after it; these end where they should because r and R
    // are none. A name going on with a to f would need the literal split there.
    Archive("oblivion - textures - compressed.bsa", {{"textures\\\xE4rger.dds", TinyDds("archive")}});
    Loose("Textures/\xC3\x84RGER2.dds", TinyDds("loose"));
    const std::string fromArchive = Entry("oblivion - meshes.bsa", "meshes\\a.nif");
    Archive("oblivion - meshes.bsa", {{"meshes\\a.nif", NifWithTextures({"textures\\\xC4rger.dds"})}});
    const std::string loose = Loose("meshes/b.nif", NifWithTextures({"textures\\\xE4rger2.dds"}));
    SetRows({fromArchive, loose});

    ExtractTextures();

    EXPECT_EQ(FinalStatus(), "Complete");
    EXPECT_TRUE(Errors().empty());
    // Windows-1252 names become UTF-8; "Nif Name" keeps the NIF's spelling, "Textures" the
    // archive's for archive files and the NIF's for loose ones.
    EXPECT_EQ(FilesBelow(work), (std::vector<std::string>{"a/textures/\xC3\x84rger.dds", "b/textures/\xC3\xA4rger2.dds",
                                                          "textures/\xC3\xA4rger.dds", "textures/\xC3\xA4rger2.dds"}));
    EXPECT_EQ(ReadWork("a/textures/\xC3\x84rger.dds"), TinyDds("archive"));
    EXPECT_EQ(ReadWork("textures/\xC3\xA4rger2.dds"), TinyDds("loose"));
    // The numbers are the entry's place in the list and the texture's place within that NIF; the
    // archive's name appears as it is spelled on disk, without extension.
    EXPECT_EQ(window.statusTexts.front(), "Extracted: 1,1 oblivion - textures - compressed");
}

TEST_F(GameFolderTest, LooseMapsAreTakenFromTheFoldersOfTheFoundTexture)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows cannot hold two folders whose names differ only in case";
#endif
    c_appState.FlagNMap = 1;
    // Two folders that differ only in case: the base texture is met in one of them, and
    // its maps are looked for there only.
    Loose("textures/Stone/wall.dds", TinyDds("base"));
    // This map fits the NIF's path to the letter, yet must not be used: folder order meets Stone
    // first, since S sorts before s, and the base texture comes from there.
    Loose("textures/stone/wall_n.dds", TinyDds("elsewhere"));
    SetRows({Loose("meshes/wall.nif", NifWithTextures({"textures\\stone\\wall.dds"}))});

    ExtractTextures();

    EXPECT_EQ(ReadWork("wall/textures/stone/wall.dds"), TinyDds("base"));
    EXPECT_EQ(FilesBelow(work), std::vector<std::string>{"wall/textures/stone/wall.dds"});
    EXPECT_EQ(Errors(), (std::vector<std::string>{"wall", "   wall_n"}));
    EXPECT_EQ(FinalStatus(), "No: Normal Map, ");
}

// The other archives of the game's Data folder are searched in folder order, whatever
// order they were made in: "b" comes first once names are upper-cased; by their bytes "C"
// would, and "[m]" once lower-cased.
TEST_F(GameFolderTest, OtherArchivesAreSearchedInFolderOrder)
{
    // Each wrong order would pick another winner: _a is made first, C (0x43) has the lowest byte,
    // and [ (0x5B) precedes _ and the lower-case letters. Upper-cased, b becomes 0x42 and comes
    // ahead of C.
    for (const char* name : {"_a", "d1", "b", "C", "e", "[m]", "D0", "f2"}) {
        Archive(std::string(name) + ".bsa", {{"textures\\x\\thing.dds", TinyDds(name)}});
    }
    SetRows({Loose("meshes/thing.nif", NifWithTextures({"textures\\x\\thing.dds"}))});

    ExtractTextures();

    EXPECT_EQ(ReadWork("thing/textures/x/thing.dds"), TinyDds("b"));
}

// Of loose files whose paths differ only in letter case, the first in folder order is
// taken, folders and files alike: upper case before lower case.
TEST_F(GameFolderTest, OfLooseSpellingsTheFirstInFolderOrderIsTaken)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows cannot hold two names that differ only in case";
#endif
    // Fifteen files, each labelled with its own path. In byte order the folders run TEXTURES,
    // TExtures, Textures, tEXTURES, textures and the files THING, Thing, thing, so the expected
    // winner is neither the first one made nor the NIF's spelling.
    for (const char* spelling : {"tEXTURES", "textures", "TEXTURES", "Textures", "TExtures"}) {
        for (const char* file : {"thing.dds", "THING.dds", "Thing.dds"}) {
            Loose(std::string(spelling) + "/x/" + file, TinyDds(std::string(spelling) + "/" + file));
        }
    }
    SetRows({Loose("meshes/thing.nif", NifWithTextures({"textures\\x\\thing.dds"}))});

    ExtractTextures();

    EXPECT_EQ(ReadWork("thing/textures/x/thing.dds"), TinyDds("TEXTURES/THING.dds"));
}

// Loose textures are looked for through linked folders too; a folder reached twice (a
// link back up) is searched once.
TEST_F(GameFolderTest, LooseTexturesAreFoundThroughLinkedFolders)
{
    if (!CanMakeLinks(game)) {
        GTEST_SKIP() << "this system cannot make links here";
    }
    folder.WriteFile("Shared/thing.dds", TinyDds("shared"));
    // Creates the textures folder, which must exist before links can be made inside it.
    Loose("textures/readme.txt", "");
    std::filesystem::create_directory_symlink(PathFromUtf8(folder / "Shared"), PathFromUtf8(game + "/textures/x"));
    // The target comes first and the link second: back leads to textures itself, so a walk that
    // did not remember visited folders would go round in circles.
    std::filesystem::create_directory_symlink(PathFromUtf8(game + "/textures"), PathFromUtf8(game + "/textures/back"));
    SetRows({Loose("meshes/thing.nif", NifWithTextures({"textures\\x\\thing.dds"})),
             Loose("meshes/back.nif", NifWithTextures({"textures\\back\\x\\thing.dds"}))});

    ExtractTextures();

    EXPECT_EQ(FilesBelow(work), std::vector<std::string>{"thing/textures/x/thing.dds"});
    EXPECT_EQ(ReadWork("thing/textures/x/thing.dds"), TinyDds("shared"));
    // The system itself could open textures/back/x/thing.dds, but the folder behind back has
    // already been searched as textures, so the second NIF's texture counts as missing.
    EXPECT_EQ(Errors(), (std::vector<std::string>{"back", "   thing"}));
}

TEST_F(GameFolderTest, RepeatsAreDroppedAndALeadingBackslashIsRemoved)
{
    Archive(kTextures, {{"textures\\a.dds", TinyDds("a")}, {"textures\\b.dds", TinyDds("b")}});
    // Of the four names in three.nif the first loses its backslash and then equals the second,
    // which leaves three textures: a, A and b. They are 3,1 to 3,3 in the status texts below.
    Archive(kMeshes, {{"meshes\\one.nif", NifWithTextures({"textures\\a.dds"})},
                      {"meshes\\two.nif", NifWithTextures({"textures\\b.dds"})},
                      {"meshes\\three.nif",
                       NifWithTextures({"\\textures\\a.dds", "textures\\a.dds", "Textures\\A.dds", "textures\\b.dds"})}});
    SetRows({Entry(kMeshes, "meshes\\one.nif"), Entry(kMeshes, "meshes\\two.nif"), Entry(kMeshes, "meshes\\three.nif")});

    ExtractTextures();

    ASSERT_EQ(window.questions.size(), 1u);
    EXPECT_EQ(window.questions[0].text, "3 entries to be extracted");
    EXPECT_EQ(window.questions[0].caption, "Question");
    // The repeat test is exact: Textures\A.dds is a texture of its own.
    EXPECT_EQ(window.statusTexts, (std::vector<std::string>{"Extracted: 1,1 Oblivion - Textures - Compressed",
                                                            "Extracted: 2,1 Oblivion - Textures - Compressed",
                                                            "Extracted: 3,1 Oblivion - Textures - Compressed",
                                                            "Extracted: 3,2 Oblivion - Textures - Compressed",
                                                            "Extracted: 3,3 Oblivion - Textures - Compressed",
                                                            "Complete"}));
    // Textures\A.dds is looked up on its own, but written to the file the first spelling made.
    EXPECT_EQ(FilesBelow(work), (std::vector<std::string>{"one/textures/a.dds", "three/textures/a.dds",
                                                          "three/textures/b.dds", "two/textures/b.dds"}));
    EXPECT_EQ(ReadWork("three/textures/a.dds"), TinyDds("a"));
    EXPECT_FALSE(window.waitCursor);
    EXPECT_EQ(c_appState.waitCursorOn, 0);
}

TEST_F(GameFolderTest, OnlyMeshesGroupingWritesNothingButTheMeshAndCountsWhatExists)
{
    c_appState.DirName = 0;
    c_appState.DirMesh = 1;
    c_appState.FlagNMap = 1;
    Loose("textures/a.dds", TinyDds("a"));
    Archive(kTextures, {{"textures\\b.dds", TinyDds("b")}});
    SetRows({Loose("meshes/m.nif", NifWithTextures({"textures\\a.dds", "textures\\b.dds"}))});

    ExtractTextures();

    EXPECT_EQ(FilesBelow(work), std::vector<std::string>{"meshes/m.nif"});
    // The textures a and b are not listed themselves, as one was found loose and the other in the
    // archive; only their maps are missing, both under a single heading for the NIF.
    EXPECT_EQ(Errors(), (std::vector<std::string>{"m", "   a_n", "   b_n"}));
    EXPECT_EQ(FinalStatus(), "No: Normal Map, ");
}

}  // namespace
