#include <gtest/gtest.h>

#include <string>

#include "browse/archive_path.h"

namespace {

struct c_pathCase {
    const char* path;
    bool archive;
    bool inArchive;
    const char* archiveFile;
    const char* inner;
};

const c_pathCase kCases[] = {
    {"/games/Data/Oblivion - Meshes:bsa", true, true, "/games/Data/Oblivion - Meshes.bsa", ""},
    {"/games/Data/Oblivion - Meshes:BSA", true, true, "/games/Data/Oblivion - Meshes.BSA", ""},
    {"/games/Data/Oblivion - Meshes:bsa\\meshes", false, true, "/games/Data/Oblivion - Meshes.bsa", "meshes"},
    {"/games/Data/A:Bsa\\meshes\\armor\\c.nif", false, true, "/games/Data/A.Bsa", "meshes\\armor\\c.nif"},
    {"/games/Data/meshes/a.nif", false, false, "", ""},
    {"/games/Data/Oblivion - Meshes.bsa", false, false, "", ""},
    // ':' is an ordinary letter in Linux names: only ":bsa" at the end or before a
    // backslash marks an archive.
    {"/mnt/c:/games/a:b/x.nif", false, false, "", ""},
    {"/games/odd:bsa2/x.nif", false, false, "", ""},
    {"/games/odd:bsa/x.nif", false, false, "", ""},
    {"/games/x:bsa\\y/A:bsa\\meshes\\a.nif", false, true, "/games/x:bsa\\y/A.bsa", "meshes\\a.nif"},
    {":bsa", true, true, ".bsa", ""},
    {"bsa", false, false, "", ""},
    {"", false, false, "", ""},
};

TEST(ArchivePath, TellsArchivesAndPathsInsideThemApart)
{
    for (const c_pathCase& c : kCases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(IsArchivePath(c.path), c.archive);
        EXPECT_EQ(IsInArchivePath(c.path), c.inArchive);
        EXPECT_EQ(ArchiveFilePath(c.path), c.archiveFile);
        EXPECT_EQ(PathInArchive(c.path), c.inner);
    }
}

TEST(ArchivePath, MarkerPositionIsTheColonOfTheLastMarker)
{
    EXPECT_EQ(ArchiveMarkerPosition("/d/A:bsa\\m\\a.nif"), 4u);
    EXPECT_EQ(ArchiveMarkerPosition("/d/x:bsa\\q/B:bsa"), 12u);
    EXPECT_EQ(ArchiveMarkerPosition("/d/a.nif"), std::string::npos);
}

}  // namespace
