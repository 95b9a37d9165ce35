// Writes a small game Data folder with which every feature can be tried without the game:
// the game's meshes and texture archives, the add-on's, a mod archive, a sound archive,
// loose meshes and textures, and a placeholder Oblivion.esm.
#include <cstdio>
#include <string>
#include <vector>

#include "tests/writers/game_data_writer.h"

namespace {

c_archivedFile Mesh(const std::string& path, const std::vector<std::string>& textures)
{
    return {path, NifWithTextures(textures)};
}

c_archivedFile Texture(const std::string& path)
{
    return {path, TinyDds(path)};
}

std::string Slashed(std::string path)
{
    for (char& c : path) {
        if (c == '\\') {
            c = '/';
        }
    }
    return path;
}

bool WriteSampleData(const std::string& data)
{
    bool ok = true;
    ok = WriteArchive(data + "/Oblivion - Meshes.bsa",
                      {Mesh("meshes\\armor\\iron\\cuirass.nif", {"textures\\armor\\iron\\cuirass.dds"}),
                       Mesh("meshes\\armor\\iron\\boots.nif", {"textures\\armor\\iron\\boots.dds"}),
                       Mesh("meshes\\clutter\\bucket01.nif", {"textures\\clutter\\bucket01.dds", "textures\\clutter\\wood.dds"}),
                       Mesh("meshes\\architecture\\door.nif", {"\\textures\\architecture\\door.dds"}),
                       Mesh("meshes\\missing\\ghost.nif", {"textures\\missing\\ghost.dds"}),
                       {"meshes\\armor\\iron\\cuirass.kf", "not a mesh"}}) && ok;
    ok = WriteArchive(data + "/Oblivion - Textures - Compressed.bsa",
                      {Texture("textures\\armor\\iron\\cuirass.dds"), Texture("textures\\armor\\iron\\cuirass_n.dds"),
                       Texture("textures\\armor\\iron\\boots.dds"), Texture("textures\\armor\\iron\\boots_n.dds"),
                       Texture("textures\\clutter\\bucket01.dds"), Texture("textures\\clutter\\wood.dds"),
                       Texture("textures\\clutter\\wood_n.dds"), Texture("textures\\architecture\\door.dds"),
                       Texture("textures\\architecture\\door_n.dds"), Texture("textures\\architecture\\door_g.dds")}) && ok;
    ok = WriteArchive(data + "/DLCShiveringIsles - Meshes.bsa",
                      {Mesh("meshes\\dlc\\shrine.nif", {"textures\\dlc\\shrine.dds"})}) && ok;
    ok = WriteArchive(data + "/DLCShiveringIsles - Textures.bsa",
                      {Texture("textures\\dlc\\shrine.dds"), Texture("textures\\dlc\\shrine_n.dds")}) && ok;
    ok = WriteArchive(data + "/SampleMod.bsa",
                      {Mesh("meshes\\samplemod\\lamp.nif", {"textures\\samplemod\\lamp.dds"}),
                       Mesh("meshes\\samplemod\\chair.nif", {"textures\\clutter\\wood.dds", "textures\\loose\\statue.dds"}),
                       Texture("textures\\samplemod\\lamp.dds"), Texture("textures\\samplemod\\lamp_g.dds")}) && ok;
    ok = WriteArchive(data + "/Oblivion - Sounds.bsa", {{"sound\\fx\\door.wav", "RIFF sample sound"}}) && ok;

    ok = WriteLooseFile(data + "/meshes/loose/statue.nif", NifWithTextures({"textures\\loose\\statue.dds"})) && ok;
    ok = WriteLooseFile(data + "/meshes/loose/crate.nif",
                        NifWithTextures({"textures\\clutter\\bucket01.dds", "textures\\dlc\\shrine.dds"})) && ok;
    for (const std::string texture : {"textures\\loose\\statue.dds", "textures\\loose\\statue_n.dds"}) {
        ok = WriteLooseFile(data + "/" + Slashed(texture), TinyDds(texture)) && ok;
    }
    ok = WriteLooseFile(data + "/Oblivion.esm", std::string("TES4", 4) + std::string(20, '\0')) && ok;
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: quillmere-sample-data DATA-FOLDER\n");
        return 2;
    }
    if (!WriteSampleData(argv[1])) {
        std::fprintf(stderr, "quillmere-sample-data: cannot write below %s\n", argv[1]);
        return 1;
    }
    return 0;
}
