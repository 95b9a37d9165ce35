#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#ifndef _WIN32
#include <unistd.h>
#endif

#include "tests/cli/cli_run.h"
#include "tests/fakes/non_regular_files.h"
#include "tests/fakes/temp_folder.h"
#include "tests/fakes/unsorted_folder.h"
#include "tests/writers/game_data_writer.h"

namespace {

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The regular files below a folder, relative to it with '/', in byte order.
std::vector<std::string> RegularFilesBelow(const std::string& folder)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files.push_back(std::filesystem::relative(entry.path(), folder).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// A game Data folder with the main meshes and texture archives, a mod archive and loose
// files; the commands run in the folder above it, so that relative paths can be used.
class CliEngineTest : public ::testing::Test {
protected:
    CliEngineTest()
    {
        WriteArchive(folder / "Data/Oblivion - Meshes.bsa",
                     {{"meshes\\armor\\cuirass.nif", NifWithTextures({"textures\\armor\\cuirass.dds"})},
                      {"meshes\\armor\\boots.nif", NifWithTextures({"textures\\armor\\boots.dds", "textures\\armor\\gone.dds"})},
                      {"meshes\\armorx\\other.nif", NifWithTextures({"textures\\armor\\cuirass.dds"})}});
        WriteArchive(folder / "Data/Oblivion - Textures - Compressed.bsa",
                     {{"textures\\armor\\cuirass.dds", TinyDds("cuirass")},
                      {"textures\\armor\\cuirass_n.dds", TinyDds("cuirass_n")},
                      {"textures\\armor\\boots.dds", TinyDds("boots")}});
        WriteLooseFile(folder / "Data/meshes/clutter/bucket.nif", NifWithTextures({"textures\\clutter\\bucket.dds"}));
        WriteLooseFile(folder / "Data/textures/clutter/bucket.dds", TinyDds("bucket"));
        WriteLooseFile(folder / "Data/meshes/clutter/broken.nif", "broken");
    }

    c_cliRun Run(const std::vector<std::string>& args) { return RunCli(folder.Path(), args); }
    c_cliRun Extract(std::vector<std::string> args)
    {
        std::vector<std::string> all{"extract", "--game", "Data", "--out", "Work/Data", "--temp", "Temp", "--lang", "en"};
        all.insert(all.end(), args.begin(), args.end());
        return Run(all);
    }
    std::string Meshes() const { return folder / "Data/Oblivion - Meshes:bsa"; }
    std::size_t FileCount() const
    {
        std::size_t count = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
            count += entry.is_regular_file() ? 1 : 0;
        }
        return count;
    }

    c_tempFolder folder;
};

TEST_F(CliEngineTest, NifsPrintsTheRowsFromTheTopDown)
{
    const c_cliRun run = Run({"nifs", "Data/Oblivion - Meshes.bsa", "Data/meshes/clutter/bucket.nif"});

    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "bucket\t" + folder / "Data/meshes/clutter/bucket.nif\n" + "other\t" + Meshes() +
                           "\\meshes\\armorx\\other.nif\n" + "cuirass\t" + Meshes() + "\\meshes\\armor\\cuirass.nif\n" +
                           "boots\t" + Meshes() + "\\meshes\\armor\\boots.nif\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(CliEngineTest, NifsTakesFoldersInsideArchivesAndArchiveEntries)
{
    const c_cliRun run = Run({"nifs", "Data/Oblivion - Meshes:bsa\\meshes\\armor",
                           "Data/Oblivion - Meshes:bsa\\meshes\\armorx\\other.nif"});

    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "other\t" + Meshes() + "\\meshes\\armorx\\other.nif\n" + "cuirass\t" + Meshes() +
                           "\\meshes\\armor\\cuirass.nif\n" + "boots\t" + Meshes() + "\\meshes\\armor\\boots.nif\n");
}

// nifs and extract of a folder print their lines in the folder walk's order (the list from
// the top: the last NIF met first), whatever order the folder's entries were made in.
TEST_F(CliEngineTest, NifsAndExtractOfAFolderFollowItsOrder)
{
    for (const std::string& file : kUnsortedFolderFiles) {
        const std::string stem = std::filesystem::path(file).stem().string();
        WriteLooseFile(folder / ("Data/meshes/order/" + file), NifWithTextures({"textures\\" + stem + ".dds"}));
    }
    std::string nifs;
    std::string errors;
    for (auto nif = kUnsortedFolderWalk.rbegin(); nif != kUnsortedFolderWalk.rend(); ++nif) {
        const std::string stem = std::filesystem::path(*nif).stem().string();
        nifs += stem + "\t" + folder / ("Data/meshes/order/" + *nif) + "\n";
        errors += stem + "\n   " + stem + "\n";
    }

    const c_cliRun listed = Run({"nifs", "Data/meshes/order"});
    const c_cliRun extracted = Extract({"--texture", "Data/meshes/order"});

    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.out, nifs);
    EXPECT_EQ(extracted.status, 3);
    EXPECT_EQ(extracted.out, errors);
}

TEST_F(CliEngineTest, ExtractCompletePrintsOnlyTheStatus)
{
    const c_cliRun run = Extract({"--texture", "--by-textures", "Data/Oblivion - Meshes:bsa\\meshes\\armor\\cuirass.nif",
                               "Data/meshes/clutter/bucket.nif"});

    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Complete\n");
    EXPECT_EQ(Read(folder / "Work/Data/textures/armor/cuirass.dds"), TinyDds("cuirass"));
    EXPECT_EQ(Read(folder / "Work/Data/textures/clutter/bucket.dds"), TinyDds("bucket"));
}

TEST_F(CliEngineTest, ExtractListsTheMissingTexturesAndEveryStatusText)
{
    const c_cliRun run = Extract({"--normal", "--status", "Data/Oblivion - Meshes:bsa\\meshes\\armor",
                               "Data/meshes/clutter/broken.nif"});

    // A normal map was found for one NIF: "Complete", with the error list all the same.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "broken\n   (NIF file cannot be read)\nboots\n   boots_n\n   gone_n\n");
    EXPECT_EQ(run.err, "0\n1\nentries to be inserted\n0\nentries to be inserted\n"
                       "Extracted: 2,1 Oblivion - Textures - Compressed\n"
                       "Extracted: 3,1 Oblivion - Textures - Compressed\n"
                       "Complete\n");
    EXPECT_EQ(Read(folder / "Work/Data/cuirass/textures/armor/cuirass_n.dds"), TinyDds("cuirass_n"));
}

TEST_F(CliEngineTest, ExtractSummaryInGerman)
{
    const c_cliRun run = Run({"extract", "--game", "Data", "--out", "Work/Data", "--temp", "Temp", "--lang", "de", "--glow",
                           "--meshes", "Data/meshes/clutter/bucket.nif"});

    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.out, "bucket\n   bucket_g\n");
    EXPECT_EQ(run.err, "Keine: Glow Map \n");
    EXPECT_EQ(Read(folder / "Work/Data/meshes/clutter/bucket.nif"), Read(folder / "Data/meshes/clutter/bucket.nif"));
}

TEST_F(CliEngineTest, ExtractRefusesAnEmptyList)
{
    std::filesystem::create_directories(folder / "Data/empty");

    const c_cliRun run = Extract({"Data/empty"});

    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "There are no data in the list\n");
}

TEST_F(CliEngineTest, WrongUsageExitsWithTwo)
{
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"nifs"}, {"extract", "--game", "Data", "Data/meshes"},
          {"extract", "--game", "Data", "--out", "Work"}, {"extract", "--game", "Data", "--out", "Work", "--lang", "fr", "x"},
          {"extract", "--game", "Data", "--out", "Work", "--unknown", "x"}}) {
        const c_cliRun run = Run(args);
        EXPECT_EQ(run.status, 2) << args.back();
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("quillmere-cli: " + args.front() + ": ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find("\nusage: quillmere-cli " + args.front() + " "), std::string::npos) << run.err;
    }
}

// Each refused input: exit status 1, one message naming it, nothing on stdout and no file
// written anywhere below the test's folder.
TEST_F(CliEngineTest, ExtractRefusesWhatItCannotUseAndWritesNothing)
{
    std::filesystem::create_directories(folder / "Data/Folder.bsa");
    const std::string bucket = "Data/meshes/clutter/bucket.nif";
    struct c_case {
        std::vector<std::string> options;
        std::string path;
        std::string err;
        std::vector<std::string> environment;
    };
    std::vector<c_case> cases = {
        {{"--game", "Nowhere", "--out", "Work/Data", "--temp", "Temp"}, bucket,
         "quillmere-cli: --game 'Nowhere': No such file or directory\n", {}},
        {{"--game", bucket, "--out", "Work/Data", "--temp", "Temp"}, bucket,
         "quillmere-cli: --game '" + bucket + "': not a folder\n", {}},
        {{"--game", "Data", "--out", bucket + "/Work", "--temp", "Temp"}, bucket,
         "quillmere-cli: --out '" + bucket + "/Work': cannot create the folder: Not a directory\n", {}},
        {{"--game", "Data", "--out", "Work/Data", "--temp", bucket + "/Temp"}, bucket,
         "quillmere-cli: --temp '" + bucket + "/Temp': cannot create the folder: Not a directory\n", {}},
        {{"--game", "Data", "--out", "Work/Data", "--temp", "Temp"}, "Data/meshes/none.nif",
         "quillmere-cli: Data/meshes/none.nif: No such file or directory\n", {}},
        {{"--game", "Data", "--out", "Work/Data", "--temp", "Temp"}, "Data/None.bsa",
         "quillmere-cli: Data/None.bsa: Failed to open the file '" + folder / "Data/None.bsa" +
             "' in mode 'rb'! (No such file or directory)\n", {}},
        {{"--game", "Data", "--out", "Work/Data", "--temp", "Temp"}, "Data/None:bsa\\meshes",
         "quillmere-cli: Data/None:bsa\\meshes: Failed to open the file '" + folder / "Data/None.bsa" +
             "' in mode 'rb'! (No such file or directory)\n", {}},
        {{"--game", "Data", "--out", "Work/Data", "--temp", "Temp"}, "Data/Folder.bsa",
         "quillmere-cli: Data/Folder.bsa: Not a regular file!\n", {}},
    };
#ifndef _WIN32
    // Another user could put a link where the user's own temporary folder goes in /tmp.
    std::filesystem::create_directories(folder / "tmp");
    const std::string userTemp = folder / ("tmp/Quillmere-" + std::to_string(::geteuid()));
    std::filesystem::create_directory_symlink(folder / "Data", userTemp);
    cases.push_back({{"--game", "Data", "--out", "Work/Data"}, bucket,
                     "quillmere-cli: Cannot create the path 'Temp'. The program stopped.\nquillmere-cli: '" + userTemp + "' is a link\n",
                     {"TMPDIR=" + folder / "tmp", "XDG_RUNTIME_DIR="}});
#endif
    const std::size_t filesBefore = FileCount();
    for (const c_case& test : cases) {
        SCOPED_TRACE(test.err);
        std::vector<std::string> args{"extract", "--lang", "en"};
        args.insert(args.end(), test.options.begin(), test.options.end());
        args.push_back(test.path);
        const c_cliRun run = RunCli(folder.Path(), args, test.environment);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, test.err);
        EXPECT_EQ(FileCount(), filesBefore);
    }
}

TEST_F(CliEngineTest, NifsRefusesPathsThatNameNothingItCanRead)
{
    std::filesystem::create_directories(folder / "Data/Folder.bsa");
    std::vector<std::pair<std::string, std::string>> cases = {
        {"Data/meshes/none.nif", "No such file or directory"},
        {"Nowhere", "No such file or directory"},
        {"Data/Oblivion.esm", "not a folder"},
        {"Data/None:bsa", "Failed to open the file '" + folder / "Data/None.bsa" + "' in mode 'rb'! (No such file or directory)"},
        {"Data/Folder.bsa", "Not a regular file!"},
    };
    if (kHasFifos) {
        ASSERT_TRUE(MakeFifo(folder / "Data/Fifo.bsa"));
        cases.emplace_back("Data/Fifo:bsa\\meshes\\a.nif", "Not a regular file!");
    }
    WriteLooseFile(folder / "Data/Oblivion.esm", "TES4");
    for (const auto& [path, reason] : cases) {
        const c_cliRun run = Run({"nifs", "Data/meshes/clutter/bucket.nif", path});
        EXPECT_EQ(run.status, 1) << path;
        EXPECT_EQ(run.out, "") << path;
        EXPECT_EQ(run.err, "quillmere-cli: " + path + ": " + reason + "\n");
    }
}

TEST_F(CliEngineTest, OutFolderInAReadOnlyFolderIsRefused)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows folders have no POSIX permissions";
#else
    if (geteuid() == 0) {
        GTEST_SKIP() << "the superuser writes into read-only folders";
    }
#endif
    std::filesystem::create_directories(folder / "ReadOnly");
    std::filesystem::permissions(folder / "ReadOnly", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);

    const c_cliRun run = Run({"extract", "--game", "Data", "--out", "ReadOnly/Data", "Data/meshes/clutter/bucket.nif"});

    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "quillmere-cli: --out 'ReadOnly/Data': cannot create the folder: Permission denied\n");
}

// A mesh may name one texture in two letter cases; the game reads one file for both. The
// working Data folder holds it once, under the spelling met first (a folder that is there
// already keeps its own), so that Pack takes it and Unpack gives the same files back.
TEST(CliCaseTwins, ExtractThenPackAndUnpackGiveOneFilePerGamePath)
{
    c_tempFolder folder;
    WriteLooseFile(folder / "Data/meshes/landscape/graveld_far.nif",
                   NifWithTextures({"textures\\landscape\\grass\\graveld.dds", "TEXTURES\\LANDSCAPE\\GRASS\\GRAVELD.DDS"}));
    WriteLooseFile(folder / "Data/textures/landscape/grass/graveld.dds", TinyDds("graveld"));
    std::filesystem::create_directories(folder / "Work/Data/Textures");

    const c_cliRun extract = RunCli(folder.Path(), {"extract", "--game", "Data", "--out", "Work/Data", "--temp", "Temp",
                                                    "--texture", "--by-nif", "--by-textures", "--meshes",
                                                    "Data/meshes/landscape/graveld_far.nif"});
    ASSERT_EQ(extract.status, 0) << extract.err;
    const std::vector<std::string> extracted = {"Textures/landscape/grass/graveld.dds", "graveld_far/textures/landscape/grass/graveld.dds",
                                                "meshes/landscape/graveld_far.nif"};
    EXPECT_EQ(RegularFilesBelow(folder / "Work/Data"), extracted);

    const c_cliRun pack = RunCli(folder.Path(), {"pack", "Work/Data", "Work/graveld.bsa"});
    ASSERT_EQ(pack.status, 0) << pack.err;
    const c_cliRun unpack = RunCli(folder.Path(), {"unpack", "Work/graveld.bsa", "Unpacked"});
    ASSERT_EQ(unpack.status, 0) << unpack.err;
    EXPECT_EQ(RegularFilesBelow(folder / "Unpacked"),
              (std::vector<std::string>{"graveld_far/textures/landscape/grass/graveld.dds",
                                        "meshes/landscape/graveld_far.nif", "textures/landscape/grass/graveld.dds"}));
    EXPECT_EQ(Read(folder / "Unpacked/textures/landscape/grass/graveld.dds"), TinyDds("graveld"));
}

}  // namespace
