/*
 * Builds a small game folder for the UI tests: loose meshes and textures plus three archives for
 * meshes, textures and sounds. Each mesh is a real NIF made by c_nifWriter that names one texture,
 * and that texture may lie in a folder, in an archive or nowhere. BuildGameData returns the Data
 * path with its closing slash, which MeshesArchiveEntries needs in order to name the archive's
 * meshes.
 */
#include "tests/ui/game_data.h"

#include <filesystem>
#include <fstream>

#include "tests/writers/bsa_writer.h"
#include "tests/writers/nif_writer.h"

namespace {

// The string serves as a byte container and may hold zero bytes, so it must not be passed on as a
// C string.
std::string MeshUsing(const std::string& texture)
{
    c_nifWriter nif;
    nif.Node({nif.Shape({nif.Texturing(nif.Source(texture))})});
    const std::vector<std::uint8_t> bytes = nif.Bytes();
    return std::string(bytes.begin(), bytes.end());
}

// Makes the parent folders first, since an ofstream creates none. Binary mode keeps the bytes as
// they are.
void WriteFile(const std::string& path, const std::string& contents)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

// A tiny stand-in for a DDS file; only its presence matters.
std::string Dds(const std::string& name)
{
    return "DDS |" + name;
}

}  // namespace

std::string BuildGameData(const std::string& gameFolder)
{
    const std::string data = gameFolder + "/Data/";
    WriteFile(data + "a.nif", MeshUsing("textures\\a.dds"));
    // The extension in capitals checks that meshes are recognised in any case.
    WriteFile(data + "B.NIF", MeshUsing("textures\\b.dds"));
    WriteFile(data + "top.nif", MeshUsing("textures\\top.dds"));
    WriteFile(data + "meshes/clutter/bucket01.nif", MeshUsing("textures\\clutter\\bucket01.dds"));
    // The texture for this mesh exists only in the texture archive, while the one for bucket01 is
    // a loose file.
    WriteFile(data + "meshes/clutter/bowl01.nif", MeshUsing("textures\\clutter\\bowl01.dds"));
    WriteFile(data + "meshes/missing.nif", MeshUsing("textures\\missing\\gone.dds"));
    WriteFile(data + "textures/clutter/bucket01.dds", Dds("bucket01"));
    WriteFile(data + ".hidden/secret.nif", MeshUsing("textures\\secret.dds"));
    std::filesystem::create_directories(data + "empty");
    WriteFile(data + "readme.txt", "not a mesh");

    c_bsaWriter meshes;
    meshes.AddFile("meshes\\armor\\iron", "cuirass.nif", MeshUsing("textures\\armor\\iron\\cuirass.dds"), true);
    meshes.AddFile("meshes\\armor\\iron", "helmet.nif", MeshUsing("textures\\armor\\iron\\helmet.dds"), false);
    // "armorx" begins with "armor", so matching folders by their bare beginning would wrongly take
    // boots.nif along with the armor folder.
    meshes.AddFile("meshes\\armorx", "boots.nif", MeshUsing("textures\\armorx\\boots.dds"), true);
    meshes.AddFile("meshes\\clutter", "plate.nif", MeshUsing("textures\\clutter\\plate.dds"), false);
    meshes.WriteTo(data + "Oblivion - Meshes.bsa");

    c_bsaWriter textures;
    for (const char* name : {"cuirass", "helmet"}) {
        textures.AddFile("textures\\armor\\iron", std::string(name) + ".dds", Dds(name), true);
    }
    textures.AddFile("textures\\armorx", "boots.dds", Dds("boots"), true);
    textures.AddFile("textures\\clutter", "plate.dds", Dds("plate"), false);
    textures.AddFile("textures\\clutter", "bowl01.dds", Dds("bowl01"), false);
    textures.WriteTo(data + "Oblivion - Textures - Compressed.bsa");

    c_bsaWriter sounds;
    sounds.AddFile("sound\\fx", "splash.wav", "RIFF", false);
    sounds.WriteTo(data + "Oblivion - Sounds.bsa");
    return data;
}

// An archive entry is written with a colon before "bsa" and backslashes after it, unlike the file
// name on disk. dataFolder must end with a slash.
std::vector<std::string> MeshesArchiveEntries(const std::string& dataFolder)
{
    const std::string archive = dataFolder + "Oblivion - Meshes:bsa\\";
    return {archive + "meshes\\armor\\iron\\cuirass.nif", archive + "meshes\\armor\\iron\\helmet.nif",
            archive + "meshes\\armorx\\boots.nif", archive + "meshes\\clutter\\plate.nif"};
}
