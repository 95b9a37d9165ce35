#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "extract/output_queue.h"
#include "support/utf8_path.h"
#include "tests/fakes/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Every file below a folder, relative to it with '/', and its bytes.
std::vector<std::pair<std::string, std::string>> FilesBelow(const std::string& folder)
{
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : fs::recursive_directory_iterator(PathFromUtf8(folder))) {
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            const std::u8string relative = fs::relative(entry.path(), PathFromUtf8(folder)).generic_u8string();
            files.emplace_back(std::string(relative.begin(), relative.end()),
                               std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// As the game's file system sees it, a name in another letter case is the same file: the
// working folder holds it once, under the spelling that was there first, with the bytes
// written last, whether the first spelling came from the disk or from an earlier write.
TEST(OutputSpellings, NamesEqualButForCaseAreOneFileUnderTheFirstSpelling)
{
    struct c_case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> onDisk;  // before the run
        std::vector<std::pair<std::string, std::string>> writes;  // in the order handed out
        std::vector<std::pair<std::string, std::string>> expected;
    };
    const std::vector<c_case> cases = {
        {"twins in one run", {}, {{"Textures\\Armor\\A.dds", "first"}, {"textures\\ARMOR\\a.DDS", "second"}},
         {{"Textures/Armor/A.dds", "second"}}},
        {"a folder and a file on the disk",
         {{"TEXTURES/armor/b.dds", "old"}},
         {{"textures\\Armor\\B.dds", "new"}, {"textures\\armor\\c.dds", "other"}},
         {{"TEXTURES/armor/b.dds", "new"}, {"TEXTURES/armor/c.dds", "other"}}},
        {"letters beyond ASCII", {}, {{"t\\\xC3\x84pfel.dds", "upper"}, {"T\\\xC3\xA4PFEL.dds", "lower"}},
         {{"t/\xC3\x84pfel.dds", "lower"}}},
        {"names that differ by more than case stay apart", {}, {{"a\\x.dds", "1"}, {"a\\x_n.dds", "2"}},
         {{"a/x.dds", "1"}, {"a/x_n.dds", "2"}}},
    };
    for (const c_case& test : cases) {
        SCOPED_TRACE(test.what);
        c_tempFolder temp;
        const std::string root = temp.MakeFolder("Data");
        for (const auto& [name, bytes] : test.onDisk) {
            temp.WriteFile("Data/" + name, bytes);
        }
        {
            c_outputQueue queue(2);
            for (const auto& [name, bytes] : test.writes) {
                queue.Bytes(name, std::make_shared<const std::string>(bytes), {{root, name}});
            }
            queue.Finish();
        }
        EXPECT_EQ(FilesBelow(root), test.expected);
    }
}

}  // namespace
