#include <gtest/gtest.h>

#include <string>

#include "extract/extract_job.h"
#include "support/path_separator.h"

namespace {

TEST(ExtractJob, StartsEmptyAndAtZero)
{
    const c_extractJob job;
    EXPECT_EQ(job.sourceKind, 0);
    EXPECT_EQ(job.extractedCount, 0);
    EXPECT_EQ(job.found, c_kindFlags{});
    EXPECT_EQ(job.run, nullptr);
    EXPECT_TRUE(job.nifFile.empty());
    EXPECT_TRUE(job.textures.empty());
}

TEST(JoinPath, AddsTheSeparatorOnlyWhenMissing)
{
    const std::string separator(1, kPathSeparator);
    struct c_case {
        std::string folder;
        std::string name;
        std::string joined;
    } cases[] = {
        // '/' ends a folder on every system, Windows included.
        {"/data/", "x.dds", "/data/x.dds"},
        {"/data" + separator, "x.dds", "/data" + separator + "x.dds"},
        {"/data", "x.dds", "/data" + separator + "x.dds"},
        {"", "x.dds", separator + "x.dds"},
        {"/data", "", "/data" + separator},
    };
    for (const c_case& c : cases) {
        EXPECT_EQ(JoinPath(c.folder, c.name), c.joined) << c.folder << " + " << c.name;
    }
}

}  // namespace
