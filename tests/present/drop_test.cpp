/*
 * Drops paths on the list and checks the questions asked, the rows added and the status text. One
 * parameterized test runs every case of kDrops against the same game data, to which it adds a
 * folder with names outside ASCII. The files have to be written before Start and the drop, and the
 * paths of a case are completed with the Data folder at run time, because that folder is known
 * only then.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "tests/fakes/native_path.h"
#include "tests/present/presenter_fixture.h"
#include "tests/writers/game_data_writer.h"

namespace {

using Texts = std::vector<std::string>;

// Files, folders and archives dropped on the list are read as Read Nif-File reads a tree
// node, with its question; anything else adds nothing and says so.
struct c_dropCase {
    const char* name;
    Texts dropped;  // below the Data folder, '/' between parts
    // Expected question texts in the order they are asked; empty when the drop is read without
    // asking.
    Texts questions;
    int rows;
    const char* status;
};

// GoogleTest finds this through the type's namespace and prints the case name instead of the bytes
// of the struct.
void PrintTo(const c_dropCase& drop, std::ostream* out)
{
    *out << drop.name;
}

class Drop : public c_presenterTest, public ::testing::WithParamInterface<c_dropCase> {};

TEST_P(Drop, ReadsWhatReadNifFileReads)
{
    const c_dropCase& drop = GetParam();
    const std::string data = UseGameData();
    // These two files are the 2 entries of FolderWithUmlaut; one has a name in Latin letters, the
    // other in Cyrillic.
    WriteLooseFile(data + NativePath("\xC3\x84pfel/k\xC3\xB6rbe.nif"), NifWithTextures({"textures\\a.dds"}));
    WriteLooseFile(data + NativePath("\xC3\x84pfel/\xD0\xB6.nif"), NifWithTextures({"textures\\b.dds"}));
    Start();
    std::vector<std::string> paths;
    for (const std::string& below : drop.dropped) {
        paths.push_back(data + NativePath(below));
    }
    // Any of these paths is accepted, even a missing file; that it adds nothing shows only after
    // the drop, in the status text.
    EXPECT_TRUE(presenter->AcceptsDrop(paths));
    presenter->Dropped(paths);
    Texts questions;
    for (const c_question& question : window.dialogs.questions) {
        questions.push_back(question.text);
    }
    EXPECT_EQ(questions, drop.questions);
    EXPECT_EQ(presenter->List().List().RowCount(), drop.rows);
    EXPECT_EQ(window.frame.StatusText(), drop.status);
}

// A single file adds its row unasked, while a folder or archive is asked about with its count.
// FolderAndArchive therefore asks twice, for 3 and for 4 entries, and ends with 7 rows. No answers
// are scripted, and the rows added show that the questions then count as yes.
const c_dropCase kDrops[] = {
    {"Nif", {"top.nif"}, {}, 1, "entries to be inserted"},
    {"FolderWithSeparator", {"meshes/"}, {"3 entries to be inserted"}, 3, "entries to be inserted"},
    {"Archive", {"Oblivion - Meshes.bsa"}, {"4 entries to be inserted"}, 4, "entries to be inserted"},
    {"FolderAndArchive", {"meshes", "Oblivion - Meshes.bsa"}, {"3 entries to be inserted", "4 entries to be inserted"}, 7,
     "entries to be inserted"},
    {"FolderWithUmlaut", {"\xC3\x84pfel"}, {"2 entries to be inserted"}, 2, "entries to be inserted"},
    {"NifWithUmlaut", {"\xC3\x84pfel/k\xC3\xB6rbe.nif"}, {}, 1, "entries to be inserted"},
    {"OtherFile", {"readme.txt"}, {}, 0, "There are no data"},
    {"Missing", {"gone.nif"}, {}, 0, "There are no data"},
    {"OtherFileAndNif", {"readme.txt", "top.nif"}, {}, 1, "entries to be inserted"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Drop, ::testing::ValuesIn(kDrops),
                         [](const ::testing::TestParamInfo<c_dropCase>& named) { return std::string(named.param.name); });

TEST_F(Drop, NothingToDropIsNotTaken)
{
    Start();
    EXPECT_FALSE(presenter->AcceptsDrop({}));
}

}  // namespace
