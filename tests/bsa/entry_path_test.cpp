/*
 * Checks, without touching the disk, how SplitEntryPath cuts an archive path into parts and which
 * problem it reports for paths it refuses. Both slashes separate parts, while empty and "." parts
 * in the middle are dropped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bsa/bsa_entry_path.h"

TEST(EntryPath, SplitsSafePathsAndRefusesThoseThatLeaveTheFolder)
{
    struct c_case {
        const char* path;
        EntryPathProblem problem;
        std::vector<std::string> parts;
    };
    // A part is refused when it is exactly "..", so "..b" and "c.." pass, yet "a/../x" fails
    // although it would stay inside the folder.
    const c_case cases[] = {
        {"meshes\\armor\\a.nif", EntryPathProblem::None, {"meshes", "armor", "a.nif"}},
        {"a.nif", EntryPathProblem::None, {"a.nif"}},
        {".\\license.txt", EntryPathProblem::None, {"license.txt"}},
        {"a\\\\b/./c.dds", EntryPathProblem::None, {"a", "b", "c.dds"}},
        {"a\\..b\\c..", EntryPathProblem::None, {"a", "..b", "c.."}},
        {"\\windows\\x", EntryPathProblem::Absolute, {}},
        {"/etc/passwd", EntryPathProblem::Absolute, {}},
        {"C:\\x", EntryPathProblem::Drive, {}},
        {"c:x", EntryPathProblem::Drive, {}},
        {"..\\x", EntryPathProblem::ParentFolder, {}},
        {"a\\..\\..\\x", EntryPathProblem::ParentFolder, {}},
        {"a/../x", EntryPathProblem::ParentFolder, {}},
        {"a\\..", EntryPathProblem::ParentFolder, {}},
        {"folder\\", EntryPathProblem::NoFileName, {}},
        {"a\\.", EntryPathProblem::NoFileName, {}},
        {"", EntryPathProblem::NoFileName, {}},
    };
    for (const c_case& test : cases) {
        // The old element shows that the result replaces what was there, and that a refusal leaves
        // the vector empty.
        std::vector<std::string> parts{"stale"};
        EXPECT_EQ(SplitEntryPath(test.path, parts), test.problem) << test.path;
        EXPECT_EQ(parts, test.parts) << test.path;
    }
}
