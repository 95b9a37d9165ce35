/*
 * Checks what ReadNifFiles does with the node selected in the tree: which rows it adds to the
 * list, what it asks and which status texts it shows. ReadNode puts a path into the fake tree and
 * starts the read, which gets that path through c_appState.mainTree. The results are then read
 * from the fixture's list and window and from c_appState. Archive listings outlive a single read,
 * so a test can fill one beforehand with ReadArchiveNifs, or look afterwards at what a read left
 * behind.
 */
#include <optional>
#include <set>

#include "tests/engine/game_folder_fixture.h"
#include "tests/fakes/links.h"
#include "tests/fakes/unsorted_folder.h"

namespace {

// Stands in for the real tree view: the selected path is a plain string that a test can set or
// clear.
class c_selection : public c_treeView {
public:
    std::string GetSelectedPath() override { return path; }
    std::string path;
};

// Column 1 holds the full path of a row and column 0 the short name. Rows are taken from the top
// down, so the newest entry comes first.
std::vector<std::string> Entries(const c_nifList& list)
{
    std::vector<std::string> entries;
    for (int row = 0; row < list.RowCount(); ++row) {
        entries.push_back(list.Text(row, 1));
    }
    return entries;
}

class ReadNifFilesTest : public GameFolderTest {
protected:
    // c_appState keeps a pointer to the member, so it is valid just as long as this fixture object
    // lives.
    ReadNifFilesTest() { c_appState.mainTree = &tree; }

    void ReadNode(const std::string& path)
    {
        tree.path = path;
        ReadNifFiles();
    }
    std::string Key(const std::string& fileName) const
    {
        // The path is made native before the colon goes in, so that the result can be compared
        // with the paths the list shows.
        std::string key = NativePath(game + "/" + fileName);
        key[key.size() - 4] = ':';
        return key;
    }

    c_selection tree;
};

TEST_F(ReadNifFilesTest, ASingleNifIsAddedWithoutAQuestionEvenWhenListed)
{
    const std::string nif = Loose("meshes/A.Nif", "");
    // No archive of this name is written: a path ending in .nif is taken as it stands, without
    // opening the archive.
    const std::string inArchive = Key("Oblivion - Meshes.bsa") + "\\meshes\\b.nif";
    for (int round = 0; round < 2; ++round) {
        ReadNode(nif);
        ReadNode(inArchive);
    }

    // The second round adds no rows, and the archive entry is on top because it was added last.
    EXPECT_EQ(Entries(list), (std::vector<std::string>{inArchive, nif}));
    EXPECT_EQ(list.Text(0, 0), "b");
    EXPECT_EQ(list.Text(1, 0), "A");
    EXPECT_TRUE(window.questions.empty());
    // The first round shows a number and the closing text for both NIFs. In the second round
    // nothing is added, so just the two closing texts follow.
    EXPECT_EQ(window.statusTexts,
              (std::vector<std::string>{"0", "entries to be inserted", "0", "entries to be inserted",
                                        "entries to be inserted", "entries to be inserted"}));
    // The count is that of the latest read, not a sum over the four reads.
    EXPECT_EQ(c_appState.nifCount, 1);
    EXPECT_EQ(c_appState.waitCursorOn, 0);
    EXPECT_FALSE(window.waitCursor);
}

TEST_F(ReadNifFilesTest, AFolderWithOneNifAsksNothing)
{
    Loose("meshes/deep/er/only.nif", "");
    Loose("meshes/deep/readme.txt", "");

    ReadNode(NativePath(game + "/meshes"));

    EXPECT_EQ(Entries(list), std::vector<std::string>{NativePath(game + "/meshes/deep/er/only.nif")});
    EXPECT_TRUE(window.questions.empty());
    EXPECT_EQ(FinalStatus(), "entries to be inserted");
}

TEST_F(ReadNifFilesTest, SeveralNifsAskWithTheirNumber)
{
    Loose("meshes/a.nif", "");
    Loose("meshes/sub/b.NIF", "");
    Loose("meshes/c.nif", "");
    // One prepared answer refuses the first question. The second read finds no answer left, and
    // the list is filled all the same.
    window.answers = {false};

    ReadNode(NativePath(game + "/meshes"));

    ASSERT_EQ(window.questions.size(), 1u);
    EXPECT_EQ(window.questions[0].text, "3 entries to be inserted");
    EXPECT_EQ(window.questions[0].caption, "Question");
    EXPECT_EQ(list.RowCount(), 0);
    // Refusing gives the same status text as finding nothing, and no row numbers are shown.
    EXPECT_EQ(window.statusTexts, std::vector<std::string>{"There are no data"});

    ReadNode(NativePath(game + "/meshes"));

    const std::vector<std::string> entries = Entries(list);
    // Compared as sets, since this test is about which files are found and not about their order.
    EXPECT_EQ(std::set<std::string>(entries.begin(), entries.end()),
              (std::set<std::string>{NativePath(game + "/meshes/a.nif"), NativePath(game + "/meshes/sub/b.NIF"), NativePath(game + "/meshes/c.nif")}));
    EXPECT_EQ(FinalStatus(), "entries to be inserted");
    EXPECT_EQ(list.sortColumn, -1);
}

TEST_F(ReadNifFilesTest, ReadingAgainAddsNothingButStillCountsEverything)
{
    Loose("meshes/a.nif", "");
    Loose("meshes/b.nif", "");
    ReadNode(NativePath(game + "/meshes"));
    window.statusTexts.clear();

    ReadNode(NativePath(game + "/meshes"));

    EXPECT_EQ(list.RowCount(), 2);
    // The question counts the NIFs found, not the new ones: it says 2 although both rows are
    // already in the list.
    EXPECT_EQ(window.questions.back().text, "2 entries to be inserted");
    EXPECT_EQ(window.statusTexts, std::vector<std::string>{"entries to be inserted"});
    EXPECT_EQ(c_appState.nifCount, 2);
}

TEST_F(ReadNifFilesTest, AnArchiveIsReadOnceAndShownInDescendingOrder)
{
    Archive("Oblivion - Meshes.bsa", {{"meshes\\b.nif", ""}, {"meshes\\a.nif", ""}, {"meshes\\c.dds", ""}, {"x\\C.nif", ""}});
    const std::string key = Key("Oblivion - Meshes.bsa");

    ReadNode(key);

    // The listing runs upwards as meshes\a.nif, meshes\b.nif, x\C.nif, and every new row goes on
    // top, which turns the order round.
    EXPECT_EQ(Entries(list), (std::vector<std::string>{key + "\\x\\C.nif", key + "\\meshes\\b.nif", key + "\\meshes\\a.nif"}));
    EXPECT_EQ(window.questions[0].text, "3 entries to be inserted");
    EXPECT_EQ(window.statusTexts, (std::vector<std::string>{"Reading directory", "0", "1", "2", "entries to be inserted"}));
}

TEST_F(ReadNifFilesTest, AFolderInsideAnArchiveTakesOnlyItsOwnEntries)
{
    Archive("Oblivion - Meshes.bsa",
            {{"meshes\\armor\\a.nif", ""}, {"meshes\\armor\\iron\\b.nif", ""}, {"meshes\\armorx\\c.nif", ""}});
    const std::string key = Key("Oblivion - Meshes.bsa");
    ReadArchiveNifs(key);  // as expanding the archive's node does

    ReadNode(key + "\\meshes\\armor");

    EXPECT_EQ(Entries(list), (std::vector<std::string>{key + "\\meshes\\armor\\iron\\b.nif", key + "\\meshes\\armor\\a.nif"}));
    // The text Reading directory is missing because the listing was already filled above and is
    // used again.
    EXPECT_EQ(window.statusTexts, (std::vector<std::string>{"0", "1", "entries to be inserted"}));
}

TEST_F(ReadNifFilesTest, TheDataFolderGivesLooseNifsAndEveryArchiveAtAnyDepth)
{
    Loose("meshes/loose.nif", "");
    Archive("Oblivion - Voices1.bsa", {{"sound\\voice\\odd.nif", ""}});
    WriteArchive(NativePath(game + "/mods/Deep.bsa"), {{"meshes\\deep.nif", ""}});
    // An archive of zero bytes adds no entry and must not stop the rest of the folder from being
    // read.
    Loose("Empty.bsa", "");

    ReadNode(game);

    const std::vector<std::string> entries = Entries(list);
    EXPECT_EQ(std::set<std::string>(entries.begin(), entries.end()),
              (std::set<std::string>{NativePath(game + "/meshes/loose.nif"), Key("Oblivion - Voices1.bsa") + "\\sound\\voice\\odd.nif",
                                     NativePath(game + "/mods/Deep:bsa\\meshes\\deep.nif")}));
    EXPECT_EQ(window.questions[0].text, "3 entries to be inserted");
}

// The same folder gives the same list on every system, whatever order its entries were
// made in: new rows go on top, so the last NIF met is the first row.
TEST_F(ReadNifFilesTest, AFolderIsWalkedInNtfsOrder)
{
    for (const std::string& file : kUnsortedFolderFiles) {
        Loose("meshes/order/" + file, "");
    }

    ReadNode(NativePath(game + "/meshes/order"));

    std::vector<std::string> expected;
    // kUnsortedFolderWalk lists the NIFs in the order they are met, so it is read backwards to get
    // the rows from the top down.
    for (auto nif = kUnsortedFolderWalk.rbegin(); nif != kUnsortedFolderWalk.rend(); ++nif) {
        expected.push_back(NativePath(game + "/meshes/order/" + *nif));
    }
    EXPECT_EQ(Entries(list), expected);
}

// A link to a NIF is listed like the NIF; a linked folder is not walked into, so a link
// back up the tree ends nowhere.
TEST_F(ReadNifFilesTest, LinksToNifsAreListedAndLinkedFoldersNotWalked)
{
    if (!CanMakeLinks(game)) {
        GTEST_SKIP() << "this system cannot make links here";
    }
    Loose("meshes/real/a.nif", "");
    Loose("elsewhere/b.nif", "");
    std::filesystem::create_symlink(PathFromUtf8(game + "/elsewhere/b.nif"), PathFromUtf8(game + "/meshes/real/b.nif"));
    // This link leads back to meshes, which contains it, so following it would go round without
    // end.
    std::filesystem::create_directory_symlink(PathFromUtf8(game + "/meshes"), PathFromUtf8(game + "/meshes/real/up"));
    // A linked folder whose own name ends in .nif is listed like a NIF. It is not entered, so
    // elsewhere/b.nif does not show up below it.
    std::filesystem::create_directory_symlink(PathFromUtf8(game + "/elsewhere"), PathFromUtf8(game + "/meshes/real/c.nif"));

    ReadNode(NativePath(game + "/meshes"));

    EXPECT_EQ(Entries(list), (std::vector<std::string>{NativePath(game + "/meshes/real/c.nif"), NativePath(game + "/meshes/real/b.nif"),
                                                       NativePath(game + "/meshes/real/a.nif")}));
}

TEST_F(ReadNifFilesTest, NothingToReadSaysSo)
{
    // Language 7 gives the German text and 9 the English one.
    for (const std::int16_t language : {std::int16_t{9}, std::int16_t{7}}) {
        c_appState.language = language;
        window.statusTexts.clear();
        Loose("textures/a.dds", "");

        ReadNode(NativePath(game + "/textures"));

        EXPECT_EQ(window.statusTexts, std::vector<std::string>{language == 7 ? "Kein Daten vorhanden" : "There are no data"});
    }
    // With an empty path the read stops before it shows any status, unlike a folder without NIFs,
    // which is reported.
    tree.path.clear();
    window.statusTexts.clear();
    ReadNifFiles();
    EXPECT_TRUE(window.statusTexts.empty()) << "no node selected";
}

TEST_F(ReadNifFilesTest, GermanTexts)
{
    c_appState.language = 7;
    Archive("A.bsa", {{"m\\a.nif", ""}, {"m\\b.nif", ""}});

    ReadNode(Key("A.bsa"));

    // The texts are UTF-8, with two bytes for each umlaut. The hex escapes end where they should
    // because the g that follows is not a hex digit.
    EXPECT_EQ(window.questions[0].text, "2 Eintr\xC3\xA4ge einf\xC3\xBCgen");
    EXPECT_EQ(window.questions[0].caption, "Frage");
    EXPECT_EQ(window.statusTexts.front(), "Verzeichnis lesen");
    EXPECT_EQ(FinalStatus(), "Eintr\xC3\xA4ge einf\xC3\xBCgen");
}

TEST_F(ReadNifFilesTest, NewRowsGoOnTopOfOlderOnes)
{
    const std::string old = Loose("old.nif", "");
    ReadNode(old);
    Archive("A.bsa", {{"m\\a.nif", ""}, {"m\\b.nif", ""}});

    ReadNode(Key("A.bsa"));

    EXPECT_EQ(Entries(list), (std::vector<std::string>{Key("A.bsa") + "\\m\\b.nif", Key("A.bsa") + "\\m\\a.nif", old}));
}

// A cancelled read adds nothing and keeps no half listing of the archive it was reading.
TEST_F(ReadNifFilesTest, ACancelledReadLeavesTheListAsItWas)
{
    const std::string old = Loose("old.nif", "");
    ReadNode(old);
    Loose("meshes/a.nif", "");
    Archive("meshes/B.bsa", {{"m\\b.nif", ""}, {"m\\c.nif", ""}});
    // Set after the first read, so that the older row is added without being cancelled.
    window.cancelAfterSteps = 2;

    ReadNode(NativePath(game + "/meshes"));

    EXPECT_EQ(Entries(list), std::vector<std::string>{old});
    EXPECT_TRUE(window.questions.empty());
    // rfind with position 0 tests for a text at the start; what follows it is left open.
    EXPECT_EQ(FinalStatus().rfind("Reading cancelled after ", 0), 0u) << FinalStatus();
    // A half listing left here would be taken as complete by the next read of this archive.
    EXPECT_EQ(CountArchiveNifs(Key("meshes/B.bsa")), 0);
}

// What a file dropped on the list stands for in the tree; what the tree would not show is
// left out.
TEST_F(ReadNifFilesTest, DroppedFilesBecomeTreePaths)
{
    const std::string nif = Loose("meshes/A.Nif", "");
    const std::string archive = Loose("Mod.BSA", "");
    const std::string text = Loose("readme.txt", "");
    // An empty optional means that the file is left out. The dot of an archive becomes a colon and
    // BSA keeps its case, a slash at the end is dropped, and the root stays as it is because
    // nothing would be left of it.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {nif, nif},
        {archive, game + "/Mod:BSA"},
        {game + "/meshes/", game + "/meshes"},
        {game + "/meshes", game + "/meshes"},
        {text, std::nullopt},
        {game + "/gone.nif", std::nullopt},
        {"/", "/"},
    };
    for (const auto& [dropped, treePath] : cases) {
        EXPECT_EQ(TreePathOfFile(dropped), treePath) << dropped;
    }
}

}  // namespace
