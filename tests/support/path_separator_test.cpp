#include <gtest/gtest.h>

#include <string>

#include "support/path_separator.h"

namespace {

#ifdef _WIN32
constexpr bool kWindows = true;
#else
constexpr bool kWindows = false;
#endif

TEST(WithSeparator, AddsTheSystemsSeparatorOnlyWhenNoneEndsTheFolder)
{
    const std::string separator(1, kPathSeparator);
    EXPECT_EQ(WithSeparator("/data"), "/data" + separator);
    EXPECT_EQ(WithSeparator("/data/"), "/data/") << "'/' ends a folder on every system";
    EXPECT_EQ(WithSeparator(""), separator);
    EXPECT_EQ(WithSeparator("C:\\data\\"), kWindows ? "C:\\data\\" : "C:\\data\\/");
}

// Whether a NIF lies in the game's Data folder is decided here: on Windows the same
// folder may be written with the other separator or other letter cases.
TEST(PathStartsWithFolder, ComparesAsTheSystemReadsPaths)
{
    struct c_case {
        std::string path;
        std::string folder;
        bool onLinux;
        bool onWindows;
    } cases[] = {
        {"/games/Data/meshes/a.nif", "/games/Data/", true, true},
        {"/games/Data", "/games/Data/", false, false},
        {"/games/Database/a.nif", "/games/Data/", false, false},
        {"/games/data/meshes/a.nif", "/games/Data/", false, true},
        {"C:\\Games\\Data/meshes/a.nif", "C:\\Games\\Data\\", false, true},
        {"c:/games/data/a.nif", "C:\\Games\\Data\\", false, true},
        {"/games/Data/a.nif", "", true, true},
    };
    for (const c_case& c : cases) {
        EXPECT_EQ(PathStartsWithFolder(c.path, c.folder), kWindows ? c.onWindows : c.onLinux) << c.path << " in " << c.folder;
    }
}

}  // namespace
