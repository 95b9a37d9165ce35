#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "extract/extract_job.h"
#include "tests/fakes/fake_window.h"
#include "tests/fakes/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(ExtractJob, StartsEmptyAndAtZero)
{
    const c_extractJob job;
    EXPECT_EQ(job.sourceKind, 0);
    EXPECT_EQ(job.extractedCount, 0);
    EXPECT_EQ(job.foundTexture + job.foundNormalMap + job.foundGlowMap, 0);
    EXPECT_TRUE(job.nifFile.empty());
    EXPECT_TRUE(job.textures.empty());
}

TEST(JoinPath, AddsTheSeparatorOnlyWhenMissing)
{
    EXPECT_EQ(JoinPath("/data/", "x.dds"), "/data/x.dds");
    EXPECT_EQ(JoinPath("/data", "x.dds"), "/data/x.dds");
    EXPECT_EQ(JoinPath("", "x.dds"), "/x.dds");
    EXPECT_EQ(JoinPath("/data", ""), "/data/");
}

TEST(PrepareTarget, CreatesTheFoldersBelowTheBaseAndCleansTheName)
{
    c_tempFolder temp;
    c_fakeWindow window;
    c_mainFrameScope frame(window);
    const std::string base = temp.MakeFolder("Data") + "/";

    struct c_case {
        std::string path;
        std::string expected;
    } cases[] = {
        {base + "a/b/c.dds", base + "a/b/c.dds"},
        {base + "a//b/c.dds", base + "a/b/c.dds"},
        {base + " d /e/  f.dds  ", base + "d/e/f.dds"},
        {base + "g.dds", base + "g.dds"},
    };
    for (const c_case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(PrepareTarget(c.path, base), c.expected);
    }
    EXPECT_TRUE(fs::is_directory(temp / "Data/a/b"));
    EXPECT_TRUE(fs::is_directory(temp / "Data/d/e"));
    EXPECT_FALSE(fs::exists(temp / "Data/a/b/c.dds")) << "the file itself is the caller's";
    EXPECT_TRUE(window.infoBoxes.empty());
}

TEST(PrepareTarget, StillReturnsThePathWhenAFolderCannotBeMade)
{
    c_tempFolder temp;
    c_fakeWindow window;
    c_mainFrameScope frame(window);
    temp.WriteFile("Data/a", "a file where a folder should be");

    EXPECT_EQ(PrepareTarget(temp / "Data/a/b/c.dds", temp / "Data/"), temp / "Data/a/b/c.dds");
    EXPECT_EQ(window.infoBoxes, std::vector<std::string>{"20 - Not a directory"});
}

}  // namespace
