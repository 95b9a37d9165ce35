#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/cli/cli_run.h"
#include "tests/fakes/temp_folder.h"
#include "tests/writers/game_data_writer.h"

namespace {

// A NIF from the game's meshes archive whose base texture is in the texture archive with
// its normal map, and a loose NIF whose texture is loose and whose second texture is nowhere.
class InspectCliTest : public ::testing::Test {
protected:
    InspectCliTest()
    {
        WriteArchive(folder / "Data/Oblivion - Meshes.bsa",
                     {{"meshes\\armor\\cuirass.nif", NifWithTextures({"textures\\armor\\cuirass.dds"})}});
        WriteArchive(folder / "Data/Oblivion - Textures - Compressed.bsa",
                     {{"textures\\armor\\cuirass.dds", TinyDds("c")}, {"textures\\armor\\cuirass_n.dds", TinyDds("n")}});
        WriteLooseFile(folder / "Data/meshes/bucket.nif", NifWithTextures({"textures\\Bucket.dds", "textures\\gone.dds"}));
        WriteLooseFile(folder / "Data/textures/bucket.dds", TinyDds("b"));
    }

    c_tempFolder folder;
};

TEST_F(InspectCliTest, PrintsWhereEachFileWouldComeFromAndWritesNothing)
{
    const c_cliRun run = RunCli(folder.Path(), {"inspect", "--game", "Data", "--normal", "Data/Oblivion - Meshes.bsa",
                                                "Data/meshes/bucket.nif"});
    const std::string cuirass = folder / "Data/Oblivion - Meshes:bsa\\meshes\\armor\\cuirass.nif";
    const std::string bucket = folder / "Data/meshes/bucket.nif";
    EXPECT_EQ(run.out, bucket + "\ttextures\\Bucket.dds\ttexture\tloose:textures/bucket.dds\n" +  //
                           bucket + "\ttextures\\Bucket.dds\tnormal\tmissing\n" +                 //
                           bucket + "\ttextures\\gone.dds\ttexture\tmissing\n" +                  //
                           bucket + "\ttextures\\gone.dds\tnormal\tmissing\n" +                   //
                           cuirass + "\ttextures\\armor\\cuirass.dds\ttexture\tOblivion - Textures - Compressed.bsa\n" +
                           cuirass + "\ttextures\\armor\\cuirass.dds\tnormal\tOblivion - Textures - Compressed.bsa\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 3) << "something is missing";

    const c_cliRun found = RunCli(folder.Path(), {"inspect", "--game", "Data", "Data/Oblivion - Meshes:bsa\\meshes"});
    EXPECT_EQ(found.out, cuirass + "\ttextures\\armor\\cuirass.dds\ttexture\tOblivion - Textures - Compressed.bsa\n");
    EXPECT_EQ(found.status, 0);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name != "cuirass.dds" || entry.path().string().find("Work") == std::string::npos) << entry.path();
    }
}

TEST_F(InspectCliTest, AnUnreadableNifIsReportedAndCountsAsMissing)
{
    WriteLooseFile(folder / "Data/meshes/broken.nif", "not a mesh");
    const c_cliRun run = RunCli(folder.Path(), {"inspect", "--game", "Data", "Data/meshes/broken.nif"});
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("quillmere-cli: " + folder / "Data/meshes/broken.nif: ", 0), 0u) << run.err;
    EXPECT_EQ(run.status, 3);
}

}  // namespace
