/*
 * Checks that c_replacingFile lets a destination change in one step. New bytes go to a temporary
 * file first, and Commit puts them in the destination's place; an object destroyed without Commit
 * leaves the destination as it was. Where several writes aim at one destination, c_commitOrder
 * hands out numbers that decide which bytes stay. The helpers look at the folder from outside, by
 * content, by final names and by the count of all entries, so that a leftover temporary file is
 * noticed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/replacing_file.h"
#include "support/utf8_path.h"
#include "tests/fakes/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A missing file reads as "", like an empty one; EntryCount tells the two apart.
std::string Read(const std::string& path)
{
    std::ifstream in(PathFromUtf8(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The names in a folder that are not temporary files of ours.
std::vector<std::string> FinalNames(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(PathFromUtf8(folder))) {
        const std::string name = Utf8FromPath(entry.path().filename());
        // Temporary files are known by this prefix, so it must match the one c_replacingFile gives
        // them.
        if (!name.starts_with(".quillmere-")) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Counts temporary files too, unlike FinalNames.
std::size_t EntryCount(const std::string& folder)
{
    const fs::directory_iterator entries(PathFromUtf8(folder));
    return static_cast<std::size_t>(std::distance(fs::begin(entries), fs::end(entries)));
}

// Takes one of the two ways to fill the file: through the CObFile it exposes, or in a single call.
bool WriteBytes(c_replacingFile& file, bool throughStream, const std::string& bytes)
{
    if (throughStream) {
        return file.File().Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    }
    return file.Write(bytes.data(), bytes.size());
}

// Until Commit, a new destination does not exist and an old one keeps its bytes, whether the
// file is written whole or through its stream; Commit leaves the destination alone in its folder.
TEST(ReplacingFile, TheDestinationChangesOnlyWhenTheFileIsWhole)
{
    struct c_case {
        bool existing;
        bool throughStream;
        bool committed;
    };
    // Both kinds of destination are also tried without Commit, the new one written whole and the
    // old one through the stream.
    for (const c_case& test : {c_case{false, false, true}, c_case{false, true, true}, c_case{true, false, true},
                               c_case{true, true, true}, c_case{false, false, false}, c_case{true, true, false}}) {
        SCOPED_TRACE(std::string(test.existing ? "existing" : "new") + (test.throughStream ? ", stream" : ", whole") +
                     (test.committed ? ", committed" : ", dropped"));
        c_tempFolder temp;
        const std::string folder = temp.MakeFolder("out");
        const std::string destination = temp / "out/a.dds";
        if (test.existing) {
            temp.WriteFile("out/a.dds", "old bytes");
        }
        {
            // The block ends the object's life before the checks below, since a dropped file
            // removes its temporary file only when it is destroyed.
            c_replacingFile file;
            ASSERT_TRUE(file.Create(destination.c_str()));
            ASSERT_TRUE(WriteBytes(file, test.throughStream, "new bytes, longer than the old"));
            EXPECT_EQ(fs::exists(PathFromUtf8(destination)), test.existing);
            if (test.existing) {
                EXPECT_EQ(Read(destination), "old bytes");
            }
            // The temporary file may lie in the same folder, but not under a name that could pass
            // for a finished one.
            EXPECT_EQ(FinalNames(folder), test.existing ? std::vector<std::string>{"a.dds"} : std::vector<std::string>{});
            if (test.committed) {
                ASSERT_TRUE(file.Commit()) << file.Error();
            }
        }
        // A dropped new file leaves no destination, which Read returns as "".
        const std::string expected = test.committed ? "new bytes, longer than the old" : test.existing ? "old bytes" : "";
        EXPECT_EQ(Read(destination), expected);
        EXPECT_EQ(EntryCount(folder), test.committed || test.existing ? 1u : 0u) << "a temporary file was left";
    }
}

// Writes of one order may be committed in any order; the later write's bytes stay.
TEST(ReplacingFile, TheLaterWriteOfAnOrderWinsWhicheverCommitsFirst)
{
    for (const bool laterFirst : {false, true}) {
        for (const bool existing : {false, true}) {
            SCOPED_TRACE(std::string(laterFirst ? "later" : "earlier") + " committed first, " +
                         (existing ? "existing" : "new") + " destination");
            // Declared before the two files, so the folder is removed after they are destroyed.
            c_tempFolder temp;
            const std::string folder = temp.MakeFolder("out");
            const std::string destination = temp / "out/a.dds";
            if (existing) {
                temp.WriteFile("out/a.dds", "old");
            }
            c_commitOrder order;
            // The rank of a write is fixed by the order of these calls, not by when its file is
            // created or committed.
            const std::uint64_t earlierNumber = order.Next();
            const std::uint64_t laterNumber = order.Next();
            c_replacingFile earlier;
            c_replacingFile later;
            ASSERT_TRUE(earlier.Create(destination.c_str()) && earlier.Write("earlier", 7));
            ASSERT_TRUE(later.Create(destination.c_str()) && later.Write("later", 5));
            if (laterFirst) {
                ASSERT_TRUE(later.Commit(order, laterNumber));
                // Coming too late is no failure: Commit returns true although the later bytes stay
                // in place.
                ASSERT_TRUE(earlier.Commit(order, earlierNumber));
            } else {
                ASSERT_TRUE(earlier.Commit(order, earlierNumber));
                // Committed first, the earlier write does reach the destination until the later
                // one replaces it.
                EXPECT_EQ(Read(destination), "earlier");
                ASSERT_TRUE(later.Commit(order, laterNumber));
            }
            EXPECT_EQ(Read(destination), "later");
            // Both objects are still alive here, so Commit itself must have removed the temporary
            // file, also for the write that lost; waiting for the destructor would leave a second
            // entry.
            EXPECT_EQ(EntryCount(folder), 1u) << "a temporary file was left";
        }
    }
}

}  // namespace
