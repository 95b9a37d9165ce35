// Writes the seed archives of the BSA fuzz target into the folder given as argument.
#include <cstdio>
#include <string>

#include "tests/writers/bsa_writer.h"

namespace {

c_bsaWriter Mixed(std::uint32_t flags)
{
    c_bsaWriter writer(flags);
    writer.AddFile("meshes\\armor", "a.nif", "NIF bytes", false);
    writer.AddFile("meshes\\armor", "b.nif", std::string(300, 'b'), true);
    writer.AddEmptyFolder("empty");
    writer.AddFile("textures", "c.dds", "DDS", true, c_bsaWriter::kToggleBit31);
    return writer;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bsa_fuzz_seeds FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    bool written = true;

    written &= Mixed(0x3).WriteTo(folder + "/mixed.bsa");
    written &= Mixed(0x7).WriteTo(folder + "/compressed_by_default.bsa");

    c_bsaWriter nameless = Mixed(0x3);
    nameless.SetWriteFileNames(false);
    written &= nameless.WriteTo(folder + "/no_names.bsa");

    c_bsaWriter unterminated = Mixed(0x3);
    unterminated.SetLastNameUnterminated(true);
    written &= unterminated.WriteTo(folder + "/unterminated_name.bsa");

    c_bsaWriter root;
    root.AddFile("", "root.txt", "", false);
    root.AddFile("", "empty.z", "", true);
    written &= root.WriteTo(folder + "/root_folder.bsa");

    c_bsaWriter corrupt;
    corrupt.AddRawFile("x", "bad.dds", std::string("\x10\0\0\0\x78\x9c\xff\xff", 8), c_bsaWriter::kToggleBit30);
    written &= corrupt.WriteTo(folder + "/corrupt_stream.bsa");

    return written ? 0 : 1;
}
