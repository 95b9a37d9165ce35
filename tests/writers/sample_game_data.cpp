#include "tests/writers/sample_game_data.h"

#include <filesystem>
#include <system_error>

#include "tests/writers/game_data_writer.h"
#include "support/utf8_path.h"

namespace {

std::string MeshUsing(const std::string& texture)
{
    return NifWithTextures({texture});
}

}  // namespace

std::string BuildGameData(const std::string& gameFolder)
{
    const std::string data = gameFolder + "/Data/";
    WriteLooseFile(data + "a.nif", MeshUsing("textures\\a.dds"));
    WriteLooseFile(data + "B.NIF", MeshUsing("textures\\b.dds"));
    WriteLooseFile(data + "top.nif", MeshUsing("textures\\top.dds"));
    WriteLooseFile(data + "meshes/clutter/bucket01.nif", MeshUsing("textures\\clutter\\bucket01.dds"));
    WriteLooseFile(data + "meshes/clutter/bowl01.nif", MeshUsing("textures\\clutter\\bowl01.dds"));
    WriteLooseFile(data + "meshes/missing.nif", MeshUsing("textures\\missing\\gone.dds"));
    WriteLooseFile(data + "textures/clutter/bucket01.dds", TinyDds("bucket01"));
    WriteLooseFile(data + "textures/clutter/bucket01_n.dds", TinyDds("bucket01_n"));
    WriteLooseFile(data + ".hidden/secret.nif", MeshUsing("textures\\secret.dds"));
    std::error_code error;
    std::filesystem::create_directories(PathFromUtf8(data + "empty"), error);
    WriteLooseFile(data + "readme.txt", "A small game Data folder made by Quillmere's own writers; no file of the game is in it.\n");
    // A stand-in for the game's master file, by which a folder is known as the game's.
    WriteLooseFile(data + "Oblivion.esm", "TES4");

    WriteArchive(data + "Oblivion - Meshes.bsa",
                 {{"meshes\\armor\\iron\\cuirass.nif", MeshUsing("textures\\armor\\iron\\cuirass.dds"), true},
                  {"meshes\\armor\\iron\\helmet.nif", MeshUsing("textures\\armor\\iron\\helmet.dds"), false},
                  {"meshes\\armorx\\boots.nif", MeshUsing("textures\\armorx\\boots.dds"), true},
                  {"meshes\\clutter\\plate.nif", MeshUsing("textures\\clutter\\plate.dds"), false}});
    WriteArchive(data + "Oblivion - Textures - Compressed.bsa",
                 {{"textures\\armor\\iron\\cuirass.dds", TinyDds("cuirass"), true},
                  {"textures\\armor\\iron\\cuirass_n.dds", TinyDds("cuirass_n"), true},
                  {"textures\\armor\\iron\\cuirass_g.dds", TinyDds("cuirass_g"), true},
                  {"textures\\armor\\iron\\helmet.dds", TinyDds("helmet"), true},
                  {"textures\\armorx\\boots.dds", TinyDds("boots"), true},
                  {"textures\\clutter\\plate.dds", TinyDds("plate"), false},
                  {"textures\\clutter\\bowl01.dds", TinyDds("bowl01"), false}});
    WriteArchive(data + "Oblivion - Sounds.bsa", {{"sound\\fx\\splash.wav", "RIFF", false}});
    return data;
}

std::vector<std::string> MeshesArchiveEntries(const std::string& dataFolder)
{
    const std::string archive = dataFolder + "Oblivion - Meshes:bsa\\";
    return {archive + "meshes\\armor\\iron\\cuirass.nif", archive + "meshes\\armor\\iron\\helmet.nif",
            archive + "meshes\\armorx\\boots.nif", archive + "meshes\\clutter\\plate.nif"};
}
