/*
 * Checks how the NIFs in an archive are listed, using small archives written into the fixture's
 * game folder. A test writes an archive, turns its path into a listing key with Key, lets
 * ReadArchiveNifs fill the listing, and then asks for counts, entries or child names under a path.
 * The Next functions take no path: they carry on the walk that the matching First call began.
 * NifsUnder and ChildrenOf therefore run a whole walk in one go and return copies to compare.
 */
#include <algorithm>
#include <utility>

#include "tests/engine/game_folder_fixture.h"

namespace {

using c_children = std::vector<std::pair<std::string, int>>;

std::vector<std::string> NifsUnder(const std::string& path)
{
    std::vector<std::string> entries;
    for (std::string entry(FirstNifUnder(path)); !entry.empty(); entry = NextNifUnder()) {
        entries.push_back(entry);
    }
    return entries;
}

// childIsFolder belongs to the child name just handed out, so it is stored together with that name
// before NextChildName moves on. A null pointer ends the walk, where the NIF walk ends with an
// empty string.
c_children ChildrenOf(const std::string& path)
{
    c_children children;
    for (const std::string* child = FirstChildName(path); child != nullptr; child = NextChildName()) {
        children.emplace_back(*child, childIsFolder);
    }
    return children;
}

class ArchiveListingTest : public GameFolderTest {
protected:
    std::string Key(const std::string& fileName) const
    {
        // The dot is found by counting four characters back from the end, so the name needs a
        // three letter extension: in A.bsa the dot is replaced and the key ends in A:bsa.
        std::string key = game + "/" + fileName;
        key[key.size() - 4] = ':';
        return key;
    }
};

TEST_F(ArchiveListingTest, ListsOnlyNifsSortedByBytes)
{
    Archive("A.bsa", {{"textures\\c.nif", "c"},
                      {"meshes\\b.dds", "b"},
                      {"meshes\\a.nif", "a"},
                      {"meshes\\Z.NIF", "upper"},
                      {"meshes\\blank.nif ", "blank"},
                      {"meshes\\tab.nif\t", "tab"},
                      {"meshes\\nif", "no dot"}});
    const std::string key = Key("A.bsa");

    // The result is 1 although four NIFs are listed, so it is not their number; CountArchiveNifs
    // gives that.
    EXPECT_EQ(ReadArchiveNifs(key), 1);

    EXPECT_EQ(CountArchiveNifs(key), 4);
    EXPECT_EQ(CountArchiveNifs(key + "\\meshes"), 4) << "a path below the archive finds its listing";
    // Z is byte 0x5A and a is 0x61, so the upper case name comes first. The blank at the end of
    // blank.nif stays part of its entry, while the name ending in a tab is left out.
    EXPECT_EQ(NifsUnder(key), (std::vector<std::string>{key + "\\meshes\\Z.NIF", key + "\\meshes\\a.nif",
                                                        key + "\\meshes\\blank.nif ", key + "\\textures\\c.nif"}));
    EXPECT_EQ(ChildrenOf(key), (c_children{{"meshes", 1}, {"textures", 1}}));
}

TEST_F(ArchiveListingTest, EntriesOfNestedFoldersInterleaveInTheByteOrderOfTheWholeText)
{
    // A folder and its sub folders, a sibling that sorts before the backslash and a folder
    // whose name ends with one: only the whole entry text decides.
    const std::vector<std::string> inner = {"m\\z.nif",   "m\\b\\a.nif", "m\\!.nif", "m!\\x.nif",      "m\\b\\c\\d.nif",
                                            "m\\b.nif",   "n\\a.nif",   "m\\b\\!.nif", "m\\\\k.nif"};
    std::vector<c_archivedFile> files;
    for (const std::string& path : inner) {
        files.push_back({path, path});
    }
    Archive("A.bsa", files);
    const std::string key = Key("A.bsa");
    std::vector<std::string> expected;
    for (const std::string& path : inner) {
        expected.push_back(key + "\\" + path);
    }
    // std::string compares byte by byte, and ! (0x21) is less than the dot (0x2E), which is less
    // than the backslash (0x5C). So m!\x.nif comes first of all, and m\b.nif comes before the
    // entries inside m\b.
    std::sort(expected.begin(), expected.end());

    ASSERT_EQ(ReadArchiveNifs(key), 1);

    EXPECT_EQ(NifsUnder(key), expected);
}

TEST_F(ArchiveListingTest, AFolderHoldsOnlyItsOwnEntriesNotThoseOfASiblingWithTheSameStart)
{
    Archive("A.bsa", {{"meshes\\armor\\a.nif", ""},
                      {"meshes\\armor\\iron\\b.nif", ""},
                      {"meshes\\armorx\\x.nif", ""},
                      {"meshes\\armo.nif", ""},
                      {"meshes\\armor.nif", ""}});
    const std::string key = Key("A.bsa");
    ReadArchiveNifs(key);

    EXPECT_EQ(NifsUnder(key + "\\meshes\\armor"),
              (std::vector<std::string>{key + "\\meshes\\armor\\a.nif", key + "\\meshes\\armor\\iron\\b.nif"}));
    EXPECT_EQ(ChildrenOf(key + "\\meshes\\armor"), (c_children{{"a.nif", 0}, {"iron", 1}}));
    // '.' sorts before the backslash, so armor.nif comes before the folder armor.
    EXPECT_EQ(ChildrenOf(key + "\\meshes"),
              (c_children{{"armo.nif", 0}, {"armor.nif", 0}, {"armor", 1}, {"armorx", 1}}));
    // The text arm starts armor, armorx and armo.nif but is no folder itself, so matching by text
    // alone would wrongly find entries here.
    EXPECT_EQ(NifsUnder(key + "\\meshes\\arm"), std::vector<std::string>{});
}

TEST_F(ArchiveListingTest, ChildrenAreHandedOutOnceInEntryOrder)
{
    Archive("A.bsa", {{"P\\ab\\z.nif", ""}, {"P\\a\\y.nif", ""}, {"P\\a.nif", ""}, {"P\\a\\x.nif", ""}});
    const std::string key = Key("A.bsa");
    ReadArchiveNifs(key);

    // The sorted entries are P\a.nif, P\a\x.nif, P\a\y.nif and P\ab\z.nif. The two entries of
    // folder a are neighbours, and it is still handed out once.
    EXPECT_EQ(ChildrenOf(key + "\\P"), (c_children{{"a.nif", 0}, {"a", 1}, {"ab", 1}}));
    EXPECT_EQ(NextChildName(), nullptr) << "after the end";
    EXPECT_EQ(FirstChildName(key + "\\Q"), nullptr);
    EXPECT_EQ(NextChildName(), nullptr);
}

TEST_F(ArchiveListingTest, ReadingTwiceKeepsOneListing)
{
    Archive("A.bsa", {{"meshes\\a.nif", ""}, {"meshes\\b.nif", ""}});
    const std::string key = Key("A.bsa");
    ReadArchiveNifs(key);
    // The archive changes on disk; a second read takes its new contents in place.
    Archive("A.bsa", {{"meshes\\a.nif", ""}, {"meshes\\c.nif", ""}});

    EXPECT_EQ(ReadArchiveNifs(key), 1);

    EXPECT_EQ(NifsUnder(key), (std::vector<std::string>{key + "\\meshes\\a.nif", key + "\\meshes\\c.nif"}));
}

TEST_F(ArchiveListingTest, MissingAndBrokenArchivesGiveEmptyListings)
{
    Loose("Broken.bsa", "BSA\0 not really");
    Archive("Textures.bsa", {{"textures\\a.dds", ""}});
    for (const std::string name : {"Missing.bsa", "Broken.bsa", "Textures.bsa"}) {
        const std::string key = Key(name);
        // Textures.bsa is a complete archive without NIFs, and it gives the same 0 as a missing or
        // broken one.
        EXPECT_EQ(ReadArchiveNifs(key), 0) << name;
        EXPECT_EQ(CountArchiveNifs(key), 0) << name;
        EXPECT_EQ(FirstNifUnder(key), "") << name;
        EXPECT_EQ(FirstChildName(key), nullptr) << name;
    }
    EXPECT_EQ(CountArchiveNifs(Key("Never read.bsa")), 0);
    EXPECT_EQ(NextNifUnder(), "");
}

TEST_F(ArchiveListingTest, ACutOffDirectoryListsWhatWasRead)
{
    std::vector<c_archivedFile> files;
    for (int i = 0; i < 20; ++i) {
        files.push_back({"meshes\\f" + std::to_string(i) + "\\m.nif", std::string(100, 'x')});
    }
    const std::string path = Archive("Cut.bsa", files);
    // This keeps 36 + 160 + 5 = 201 bytes. The contents alone take 20 * 100 = 2000, so most of the
    // archive is gone.
    std::filesystem::resize_file(path, 36 + 16 * 10 + 5);
    const std::string key = Key("Cut.bsa");

    ReadArchiveNifs(key);

    // Just the upper bound is checked: the read may keep some entries or none, but it must not
    // report the full 20.
    EXPECT_LT(CountArchiveNifs(key), 20);
}

}  // namespace
