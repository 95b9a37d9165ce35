#include "tests/writers/game_data_writer.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "tests/writers/bsa_writer.h"
#include "tests/writers/nif_writer.h"

namespace {

std::string MeshUsing(const std::string& texture)
{
    c_nifWriter nif;
    nif.Node({nif.Shape({nif.Texturing(nif.Source(texture))})});
    const std::vector<std::uint8_t> bytes = nif.Bytes();
    return std::string(bytes.begin(), bytes.end());
}

void WriteFile(const std::string& path, const std::string& contents)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

void PutU32(std::string& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

// A 4 by 4 uncompressed DDS texture of one colour, so that image viewers open the copies.
std::string Dds(std::uint32_t argb)
{
    std::string bytes = "DDS ";
    const std::uint32_t header[] = {124, 0x100F, 4, 4, 16, 0, 1};  // size, flags, height, width, pitch, depth, mips
    for (const std::uint32_t value : header) {
        PutU32(bytes, value);
    }
    bytes.append(44, '\0');
    const std::uint32_t pixelFormat[] = {32, 0x41, 0, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    for (const std::uint32_t value : pixelFormat) {
        PutU32(bytes, value);
    }
    PutU32(bytes, 0x1000);  // a plain texture
    bytes.append(16, '\0');
    for (int pixel = 0; pixel < 16; ++pixel) {
        PutU32(bytes, argb);
    }
    return bytes;
}

constexpr std::uint32_t kRust = 0xFFB0603A;
constexpr std::uint32_t kIron = 0xFF8A8F96;
constexpr std::uint32_t kLeather = 0xFF6B4A2B;
constexpr std::uint32_t kClay = 0xFFC8873A;
constexpr std::uint32_t kFlatNormal = 0xFF8080FF;
constexpr std::uint32_t kGlow = 0xFFFFE080;

}  // namespace

std::string BuildGameData(const std::string& gameFolder)
{
    const std::string data = gameFolder + "/Data/";
    WriteFile(data + "a.nif", MeshUsing("textures\\a.dds"));
    WriteFile(data + "B.NIF", MeshUsing("textures\\b.dds"));
    WriteFile(data + "top.nif", MeshUsing("textures\\top.dds"));
    WriteFile(data + "meshes/clutter/bucket01.nif", MeshUsing("textures\\clutter\\bucket01.dds"));
    WriteFile(data + "meshes/clutter/bowl01.nif", MeshUsing("textures\\clutter\\bowl01.dds"));
    WriteFile(data + "meshes/missing.nif", MeshUsing("textures\\missing\\gone.dds"));
    WriteFile(data + "textures/clutter/bucket01.dds", Dds(kRust));
    WriteFile(data + "textures/clutter/bucket01_n.dds", Dds(kFlatNormal));
    WriteFile(data + ".hidden/secret.nif", MeshUsing("textures\\secret.dds"));
    std::filesystem::create_directories(data + "empty");
    WriteFile(data + "readme.txt", "A small game Data folder made by Quillmere's own writers; no file of the game is in it.\n");

    c_bsaWriter meshes;
    meshes.AddFile("meshes\\armor\\iron", "cuirass.nif", MeshUsing("textures\\armor\\iron\\cuirass.dds"), true);
    meshes.AddFile("meshes\\armor\\iron", "helmet.nif", MeshUsing("textures\\armor\\iron\\helmet.dds"), false);
    meshes.AddFile("meshes\\armorx", "boots.nif", MeshUsing("textures\\armorx\\boots.dds"), true);
    meshes.AddFile("meshes\\clutter", "plate.nif", MeshUsing("textures\\clutter\\plate.dds"), false);
    meshes.WriteTo(data + "Oblivion - Meshes.bsa");

    c_bsaWriter textures;
    textures.AddFile("textures\\armor\\iron", "cuirass.dds", Dds(kIron), true);
    textures.AddFile("textures\\armor\\iron", "cuirass_n.dds", Dds(kFlatNormal), true);
    textures.AddFile("textures\\armor\\iron", "cuirass_g.dds", Dds(kGlow), true);
    textures.AddFile("textures\\armor\\iron", "helmet.dds", Dds(kIron), true);
    textures.AddFile("textures\\armorx", "boots.dds", Dds(kLeather), true);
    textures.AddFile("textures\\clutter", "plate.dds", Dds(kClay), false);
    textures.AddFile("textures\\clutter", "bowl01.dds", Dds(kClay), false);
    textures.WriteTo(data + "Oblivion - Textures - Compressed.bsa");

    c_bsaWriter sounds;
    sounds.AddFile("sound\\fx", "splash.wav", "RIFF", false);
    sounds.WriteTo(data + "Oblivion - Sounds.bsa");
    return data;
}

std::vector<std::string> MeshesArchiveEntries(const std::string& dataFolder)
{
    const std::string archive = dataFolder + "Oblivion - Meshes:bsa\\";
    return {archive + "meshes\\armor\\iron\\cuirass.nif", archive + "meshes\\armor\\iron\\helmet.nif",
            archive + "meshes\\armorx\\boots.nif", archive + "meshes\\clutter\\plate.nif"};
}
