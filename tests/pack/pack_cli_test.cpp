#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/cli_run.h"
#include "tests/fakes/native_path.h"
#include "tests/pack/pack_fixture.h"

namespace {

class PackCliTest : public PackTest {
protected:
    c_cliRun Cli(const std::vector<std::string>& args) { return RunCli(folder.Path(), args); }

    // The source tree as unpacking gives it back: paths folded to lower case.
    std::map<std::string, std::string> LowerCaseSourceTree()
    {
        std::map<std::string, std::string> lowered;
        for (const auto& [path, contents] : Tree(source)) {
            std::string lower = path;
            for (char& c : lower) {
                c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            }
            lowered[lower] = contents;
        }
        return lowered;
    }
};

}  // namespace

TEST_F(PackCliTest, PackThenUnpackGivesTheFilesBack)
{
    Source("Meshes/Clutter/Bowl.nif", NifWithTextures({"clutter\\bowl.dds"}));
    Source("Textures/Clutter/Bowl.dds", TinyDds("bowl"));
    Source("textures/clutter/bowl_n.dds", TinyDds("bowl normal"));
    Source("textures/\xC3\xA4pfel.dds", TinyDds("apple"));
    for (const char* option : {"", "--store"}) {
        SCOPED_TRACE(option);
        const std::string archivePath = folder.Path("mod.bsa");
        const std::string out = folder.Path("out");
        std::filesystem::remove_all(out);
        std::vector<std::string> args = {"pack", source, archivePath};
        if (*option != '\0') {
            args.emplace_back(option);
        }
        const c_cliRun pack = Cli(args);
        EXPECT_EQ(pack.status, 0) << pack.err;
        EXPECT_EQ(pack.out, "");
        EXPECT_EQ(Cli({"unpack", archivePath, out}).status, 0);
        EXPECT_EQ(Tree(out), LowerCaseSourceTree());
        const c_cliRun list = Cli({"list", archivePath});
        EXPECT_EQ(list.out.find(*option == '\0' ? "\tstored" : "\tcompressed"), std::string::npos) << list.out;
    }
}

TEST_F(PackCliTest, TenThousandFilesSurvivePackAndUnpack)
{
    for (int index = 0; index < 10000; ++index) {
        std::string contents(4096, static_cast<char>('a' + index % 26));
        contents.replace(0, std::to_string(index).size(), std::to_string(index));
        Source("textures/set" + std::to_string(index % 50) + "/piece" + std::to_string(index) + ".dds", contents);
    }
    const std::string archivePath = folder.Path("many.bsa");
    const std::string out = folder.Path("out");
    ASSERT_EQ(Cli({"pack", source, archivePath}).status, 0);
    ASSERT_EQ(Cli({"unpack", archivePath, out}).status, 0);
    EXPECT_TRUE(Tree(out) == Tree(source));
}

TEST_F(PackCliTest, RefusalsNameTheFileExitOneAndLeaveNothing)
{
    const std::string longFolder = std::string(120, 'a') + "/" + std::string(120, 'b') + "/" + std::string(20, 'c');
    const struct {
        const char* what;
        std::string culprit;
        bool sparseGiB;  // one byte past the largest entry, without writing it
        bool overWindowsLimit;  // a path longer than Windows' 260 characters
    } cases[] = {
        {"character outside Windows-1252", "textures/\xE2\x86\x92.dds", false, false},  // an arrow
        {"folder path too long", longFolder + "/x.dds", false, true},
        {"entry too large", "textures/huge.dds", true, false},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
#ifdef _WIN32
        if (entry.overWindowsLimit) {
            continue;
        }
#endif
        std::filesystem::remove_all(PathFromUtf8(source));
        Source("textures/fine.dds", "fine");
        if (entry.sparseGiB) {
            Source(entry.culprit, "");
            std::filesystem::resize_file(PathFromUtf8(source + "/" + entry.culprit), 0x40000000);
        } else {
            Source(entry.culprit, "x");
        }
        const std::string outFolder = folder.Path("out");
        std::filesystem::remove_all(outFolder);
        std::filesystem::create_directories(outFolder);

        const c_cliRun run = Cli({"pack", source, outFolder + "/mod.bsa"});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(source + kPathSeparator + NativePath(entry.culprit)), std::string::npos) << run.err;
        EXPECT_TRUE(std::filesystem::is_empty(outFolder));
    }
}

TEST_F(PackCliTest, WrongUsageShowsTheArguments)
{
    Source("a.dds", "a");
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"pack"}, {"pack", source}, {"pack", source, folder.Path("a.bsa"), "--fast"}, {"pack", "a", "b", "c"}}) {
        const c_cliRun run = Cli(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.rfind("quillmere-cli: pack: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find("\nusage: quillmere-cli pack FOLDER ARCHIVE [--store]\n"), std::string::npos) << run.err;
    }
    const c_cliRun help = Cli({"pack", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("  --store "), std::string::npos) << "the option is explained";
    EXPECT_FALSE(std::filesystem::exists(folder.Path("a.bsa")));
    EXPECT_EQ(Cli({"pack", folder.Path("missing"), folder.Path("a.bsa")}).status, 1);
}
