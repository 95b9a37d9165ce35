#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/file_system.h"
#include "tests/fakes/fake_window.h"
#include "tests/fakes/native_path.h"
#include "tests/fakes/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(CreatePath, CreatesOnlyTheLevelsLongerThanTheBase)
{
    c_tempFolder temp;
    c_fakeWindow window;
    c_mainFrameScope frame(window);
    const std::string base = temp / "A";

    // A is part of the base, so it is not created and B cannot be made below it; the
    // answer ends with the level that failed.
    EXPECT_EQ(CreatePath(temp / "A/B/C/", base), temp / "A/B");
    EXPECT_FALSE(fs::exists(temp / "A"));
    ASSERT_EQ(window.infoBoxes.size(), 1u) << "the levels below the failing one are not tried";
    EXPECT_EQ(window.infoBoxes[0], "2 - No such file or directory");

    fs::create_directory(temp / "A");
    EXPECT_EQ(CreatePath(temp / "A/B/C/", base), temp / "A/B/C");
    EXPECT_TRUE(fs::is_directory(temp / "A/B/C"));
    EXPECT_EQ(window.infoBoxes.size(), 1u);
}

TEST(CreatePath, RejoinsLevelsWithSingleSeparatorsAndTrimsBlanks)
{
    c_tempFolder temp;
    c_fakeWindow window;
    c_mainFrameScope frame(window);

    EXPECT_EQ(CreatePath(temp.Path() + "//x/  spaced  //y/", ""), temp / "x/spaced/y");
    EXPECT_TRUE(fs::is_directory(temp / "x/spaced/y"));
    EXPECT_EQ(CreatePath("/", ""), NativePath("/")) << "the root is written with the system's separator";
    EXPECT_TRUE(window.infoBoxes.empty());
}

TEST(CreatePath, AFileInTheWayIsReported)
{
    c_tempFolder temp;
    c_fakeWindow window;
    c_mainFrameScope frame(window);
    temp.WriteFile("file", "x");

    EXPECT_EQ(CreatePath(temp / "file/sub", temp.Path()), temp / "file/sub");
    EXPECT_EQ(window.infoBoxes, std::vector<std::string>{"20 - Not a directory"});
}

TEST(IsFolderEmpty, CountsEveryEntryHiddenOnesToo)
{
    c_tempFolder temp;
    EXPECT_TRUE(IsFolderEmpty(temp.MakeFolder("empty")));
    EXPECT_TRUE(IsFolderEmpty(temp / "empty/"));
    EXPECT_TRUE(IsFolderEmpty(temp / "missing")) << "a folder that cannot be listed counts as empty";

    temp.WriteFile("hidden/.x", "");
    EXPECT_FALSE(IsFolderEmpty(temp / "hidden"));
    temp.MakeFolder("nested/sub");
    EXPECT_FALSE(IsFolderEmpty(temp / "nested"));
}

TEST(FindPathIgnoringCase, FindsEachLevelAsTheDiskSpellsIt)
{
    c_tempFolder temp;
    temp.WriteFile("Games/OBLIVION/data/Oblivion.esm", "");
    EXPECT_EQ(FindPathIgnoringCase(temp.Path(), {"games", "Oblivion", "Data", "oblivion.ESM"}),
              temp / "Games/OBLIVION/data/Oblivion.esm");
    EXPECT_EQ(FindPathIgnoringCase(temp.Path(), {"games", "Morrowind"}), std::nullopt);

#ifndef _WIN32
    // Only here can two spellings of one name stand side by side.
    temp.WriteFile("Games/oblivion/x", "");
    EXPECT_EQ(FindNameIgnoringCase(temp / "Games", "oblivion"), "oblivion") << "the exact spelling wins";
#endif
}

}  // namespace
