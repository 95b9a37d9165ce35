#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "support/path_separator.h"
#include "support/utf8_path.h"
#include "tests/app/mo2_instance_fixture.h"
#include "tests/cli/cli_run.h"
#include "tests/writers/game_data_writer.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path)
{
    std::ifstream in(PathFromUtf8(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> SortedLines(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Every file below a folder by its path below it ('/' between the levels), with its bytes.
std::map<std::string, std::string> FilesBelow(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(PathFromUtf8(folder))) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), PathFromUtf8(folder)).generic_string()] = Read(Utf8FromPath(entry.path()));
        }
    }
    return files;
}

// A game and a Mod Organizer instance whose profile stacks, from the top: overwrite,
// Replacer (its own main texture archive), High, Low, Packed (an archive of its own), the
// game's Data. A disabled mod, an unmanaged line and a separator with files are no places.
// Each texture's tag tells where it lies.
class Mo2CliTest : public ::testing::Test {
protected:
    Mo2CliTest()
    {
        WriteArchive(Game("Oblivion - Meshes.bsa"),
                     {{"meshes\\a.nif", NifWithTextures({"textures\\a.dds", "textures\\c.dds"})}});
        WriteArchive(Game("Oblivion - Textures - Compressed.bsa"),
                     {{"textures\\a.dds", TinyDds("data a")}, {"textures\\a_n.dds", TinyDds("data a_n")},
                      {"textures\\c.dds", TinyDds("data c")}});
        WriteLooseFile(Game("meshes/loose.nif"), LooseNif());
        WriteLooseFile(Game("textures/d.dds"), TinyDds("data d"));
        WriteLooseFile(Game("textures/h.dds"), TinyDds("data h"));

        instance.WriteIni(instance.temp / "Game", "Default");
        instance.MakeFolders();
        WriteArchive(Mod("Replacer/Oblivion - Textures - Compressed.bsa"), {{"textures\\a.dds", TinyDds("replacer a")}});
        WriteLooseFile(Mod("High/textures/d.dds"), TinyDds("high d"));
        WriteLooseFile(Mod("Low/textures/d.dds"), TinyDds("low d"));
        WriteLooseFile(Mod("Low/textures/d_n.dds"), TinyDds("low d_n"));
        WriteLooseFile(Mod("Low/textures/E.dds"), TinyDds("low e"));
        WriteLooseFile(Mod("Low/meshes/armor/low.nif"), LowNif());
        WriteArchive(Mod("Packed/Packed.bsa"), {{"meshes\\packed.nif", PackedNif()}, {"textures\\g.dds", TinyDds("packed g")}});
        WriteLooseFile(Mod("Off/textures/f.dds"), TinyDds("off f"));
        WriteLooseFile(Mod("Tools_separator/textures/h.dds"), TinyDds("separator h"));
        WriteLooseFile(instance / "overwrite/textures/e.dds", TinyDds("overwrite e"));
        instance.WriteModList("Default", "+Replacer\n-Off\n+High\n+Tools_separator\n*DLC: ShiveringIsles\n+Low\n+Packed");
    }

    static std::string LooseNif()
    {
        return NifWithTextures({"textures\\d.dds", "textures\\e.dds", "textures\\f.dds", "textures\\g.dds", "textures\\h.dds"});
    }
    // Its copy for "Meshes" is made along with its first loose texture.
    static std::string LowNif() { return NifWithTextures({"textures\\d.dds", "textures\\a.dds", "textures\\g.dds"}); }
    static std::string PackedNif() { return NifWithTextures({"textures\\g.dds", "textures\\c.dds"}); }

    std::string Game(const std::string& below) const { return instance.temp / ("Game/Data/" + below); }
    std::string Mod(const std::string& below) const { return instance / ("mods/" + below); }
    c_cliRun Run(std::vector<std::string> args) const
    {
        args.insert(args.begin() + 1, {"--mo2", "MO2"});
        return RunCli(instance.temp.Path(), args);
    }

    // The lists of the archive's NIF, the game's loose NIF, and two places named as such.
    const std::vector<std::string> paths{"Game/Data/Oblivion - Meshes.bsa", "Game/Data/meshes/loose.nif", "Low", "Packed"};
    c_fakeInstance instance;
};

TEST_F(Mo2CliTest, PlacesListsTheStackHighestFirst)
{
    const c_cliRun run = Run({"places"});
    const std::string end = std::string(1, kPathSeparator) + "\n";
    EXPECT_EQ(run.out, "overwrite\t" + instance / "overwrite" + end + "Replacer\t" + Mod("Replacer") + end + "High\t" +
                           Mod("High") + end + "Low\t" + Mod("Low") + end + "Packed\t" + Mod("Packed") + end + "Data\t" +
                           Game("") + "\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

TEST_F(Mo2CliTest, InspectNamesTheSourceAndPlaceThatTheStackRuleGives)
{
    std::vector<std::string> args{"inspect", "--normal"};
    args.insert(args.end(), paths.begin(), paths.end());
    const c_cliRun run = Run(args);
    const std::string meshes = Game("Oblivion - Meshes:bsa\\meshes\\a.nif");
    const std::string loose = Game("meshes/loose.nif");
    const std::string low = Mod("Low/meshes/armor/low.nif");
    const std::string packed = Mod("Packed/Packed:bsa\\meshes\\packed.nif");
    const std::string main = "Oblivion - Textures - Compressed.bsa";
    const std::vector<std::string> expected = SortedLines(
        // From the game's meshes archive only the main texture archive is searched: the one
        // Replacer puts above the game's, which lacks c.dds and the normal maps.
        meshes + "\ttextures\\a.dds\ttexture\t" + main + "\tReplacer\n" +  //
        meshes + "\ttextures\\a.dds\tnormal\tmissing\t\n" +               //
        meshes + "\ttextures\\c.dds\ttexture\tmissing\t\n" +              //
        meshes + "\ttextures\\c.dds\tnormal\tmissing\t\n" +               //
        // Each loose file comes from the highest place that holds it, maps included.
        loose + "\ttextures\\d.dds\ttexture\tloose:textures/d.dds\tHigh\n" +    //
        loose + "\ttextures\\d.dds\tnormal\tloose:textures/d_n.dds\tLow\n" +    //
        loose + "\ttextures\\e.dds\ttexture\tloose:textures/e.dds\toverwrite\n" +  //
        loose + "\ttextures\\e.dds\tnormal\tmissing\t\n" +                      //
        loose + "\ttextures\\f.dds\ttexture\tmissing\t\n" +                     //
        loose + "\ttextures\\f.dds\tnormal\tmissing\t\n" +                      //
        loose + "\ttextures\\g.dds\ttexture\tPacked.bsa\tPacked\n" +            //
        loose + "\ttextures\\g.dds\tnormal\tmissing\t\n" +                      //
        loose + "\ttextures\\h.dds\ttexture\tloose:textures/h.dds\tData\n" +    //
        loose + "\ttextures\\h.dds\tnormal\tmissing\t\n" +                      //
        low + "\ttextures\\d.dds\ttexture\tloose:textures/d.dds\tHigh\n" +      //
        low + "\ttextures\\d.dds\tnormal\tloose:textures/d_n.dds\tLow\n" +      //
        low + "\ttextures\\a.dds\ttexture\t" + main + "\tReplacer\n" +          //
        low + "\ttextures\\a.dds\tnormal\tmissing\t\n" +                        //
        low + "\ttextures\\g.dds\ttexture\tPacked.bsa\tPacked\n" +              //
        low + "\ttextures\\g.dds\tnormal\tmissing\t\n" +                        //
        packed + "\ttextures\\g.dds\ttexture\tPacked.bsa\tPacked\n" +           //
        packed + "\ttextures\\g.dds\tnormal\tmissing\t\n" +                     //
        packed + "\ttextures\\c.dds\ttexture\tmissing\t\n" +                    //
        packed + "\ttextures\\c.dds\tnormal\tmissing\t\n");
    EXPECT_EQ(SortedLines(run.out), expected);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 3);
}

TEST_F(Mo2CliTest, ExtractCopiesExactlyTheBytesOfThosePlaces)
{
    std::vector<std::string> args{"extract",  "--out",  "Work/Data", "--temp",        "Temp",    "--texture",
                                  "--normal", "--lang", "en",        "--by-textures", "--meshes"};
    args.insert(args.end(), paths.begin(), paths.end());
    const c_cliRun run = Run(args);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::map<std::string, std::string> expected{
        {"meshes/a.nif", NifWithTextures({"textures\\a.dds", "textures\\c.dds"})},
        {"meshes/loose.nif", LooseNif()},
        // A NIF below a mod's folder lies where the game sees it in Data.
        {"meshes/armor/low.nif", LowNif()},
        {"meshes/packed.nif", PackedNif()},
        {"textures/a.dds", TinyDds("replacer a")},
        {"textures/d.dds", TinyDds("high d")},
        {"textures/d_n.dds", TinyDds("low d_n")},
        {"textures/e.dds", TinyDds("overwrite e")},
        {"textures/g.dds", TinyDds("packed g")},
        {"textures/h.dds", TinyDds("data h")},
    };
    const std::map<std::string, std::string> written = FilesBelow(instance.temp / "Work/Data");
    std::vector<std::string> names;
    std::vector<std::string> expectedNames;
    for (const auto& [name, bytes] : written) {
        names.push_back(name);
        EXPECT_TRUE(expected.contains(name) && expected.at(name) == bytes) << name << " holds other bytes";
    }
    for (const auto& file : expected) {
        expectedNames.push_back(file.first);
    }
    EXPECT_EQ(names, expectedNames);
}

TEST_F(Mo2CliTest, TheGameFolderComesFromGamePathUnlessGiven)
{
    // --game wins over the instance's gamePath: here a Data folder without the game's archives.
    instance.temp.MakeFolder("Other/Data");
    const c_cliRun other = Run({"inspect", "--game", "Other/Data", "Game/Data/Oblivion - Meshes.bsa"});
    EXPECT_EQ(other.out, Game("Oblivion - Meshes:bsa\\meshes\\a.nif") +
                             "\ttextures\\a.dds\ttexture\tOblivion - Textures - Compressed.bsa\tReplacer\n" +
                             Game("Oblivion - Meshes:bsa\\meshes\\a.nif") + "\ttextures\\c.dds\ttexture\tmissing\t\n");

    instance.WriteIni(instance.temp / "Nowhere", "Default");
    const c_cliRun refused = Run({"inspect", "Low"});
    EXPECT_EQ(refused.err, "quillmere-cli: " + instance / "ModOrganizer.ini" + ": gamePath '" +
                               (instance.temp / "Nowhere") + "' holds no Data folder; give --game\n");
    EXPECT_EQ(refused.status, 1);
    const c_cliRun withoutData = Run({"places"});
    EXPECT_EQ(withoutData.out.find("Data\t"), std::string::npos);
    EXPECT_EQ(withoutData.status, 0);
}

TEST_F(Mo2CliTest, RefusalsAndNotesGoToStandardError)
{
    instance.WriteModList("Testing", "+Missing\n+High");
    const c_cliRun notes = Run({"places", "--profile", "Testing"});
    EXPECT_EQ(notes.err, "quillmere-cli: " + instance / "profiles/Testing/modlist.txt" + ":2: mod 'Missing' has no folder in " +
                             instance / "mods" + kPathSeparator + "; left out\n");
    EXPECT_EQ(SortedLines(notes.out).size(), 3u) << notes.out;
    EXPECT_EQ(notes.status, 0);

    const struct {
        std::vector<std::string> args;
        std::string err;
        int status;
    } refusals[] = {
        {{"places", "--profile", "Nope"},
         "quillmere-cli: " + instance / "profiles/Nope/modlist.txt" + ": no such file\n", 1},
        {{"nifs", "--mo2", "Game", "Low"},
         "quillmere-cli: --mo2 'Game': " + instance.temp / "Game/ModOrganizer.ini" + ": no such file\n", 1},
        {{"inspect", "--game", "Missing", "Low"}, "", 1},
    };
    for (const auto& [args, err, status] : refusals) {
        const c_cliRun run = Run(args);
        if (!err.empty()) {
            EXPECT_EQ(run.err, err);
        }
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.status, status);
    }

    const c_cliRun alone = RunCli(instance.temp.Path(), {"nifs", "--profile", "Default", "Low"});
    EXPECT_EQ(alone.err, "quillmere-cli: nifs: option '--profile' needs '--mo2'\n"
                         "usage: quillmere-cli nifs [--mo2 INSTANCE [--profile NAME]] PATH ...\n");
    EXPECT_EQ(alone.status, 2);
    const c_cliRun noGame = RunCli(instance.temp.Path(), {"inspect", "Low"});
    EXPECT_EQ(noGame.err.rfind("quillmere-cli: inspect: option '--game' is required\n", 0), 0u) << noGame.err;
    EXPECT_EQ(noGame.status, 2);
}

}  // namespace
