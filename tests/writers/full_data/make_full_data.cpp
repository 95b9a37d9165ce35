// Writes the Oblivion-sized game Data folder of the tests into a folder of one's choosing,
// and leaves it there: the window test under Wine reads it with Read Nif-File and cancels
// its Extract. With a number, a mod archive of that many more NIFs is added, each using two
// of the data set's textures.
//
//   quillmere-full-data FOLDER [MOD_NIFS]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tests/writers/full_data_set.h"
#include "tests/writers/game_data_writer.h"

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: quillmere-full-data FOLDER [MOD_NIFS]\n");
        return 2;
    }
    const fs::path target = argv[1];
    const int modNifs = argc == 3 ? std::atoi(argv[2]) : 0;
    const c_fullDataSet data;
    std::vector<c_archivedFile> files;
    for (int i = 0; i < modNifs; ++i) {
        files.push_back({"meshes\\mod\\set" + std::to_string(i / 50) + "\\mod" + std::to_string(i) + ".nif",
                         NifWithTextures({FullDataSetTexture((2 * i) % kFullDataSetTextures, ""),
                                          FullDataSetTexture((2 * i + 1) % kFullDataSetTextures, "")})});
    }
    if (modNifs > 0 && !WriteArchive(data.game + "Mod Meshes.bsa", files)) {
        std::fprintf(stderr, "quillmere-full-data: cannot write the mod archive\n");
        return 1;
    }
    // The data set removes its own folder when it goes: its Data folder is moved out first,
    // or copied when the target lies on another file system.
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    fs::rename(data.game, target, error);
    if (error) {
        error.clear();
        fs::copy(data.game, target, fs::copy_options::recursive, error);
    }
    if (error) {
        std::fprintf(stderr, "quillmere-full-data: cannot make %s: %s\n", target.string().c_str(), error.message().c_str());
        return 1;
    }
    return 0;
}
