// Writes the small sample game folder that lets the program be tried without the game:
// make_sample_data <folder> makes <folder>/Data.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "tests/writers/sample_game_data.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample_data <folder>\n");
        return 2;
    }
    std::error_code error;
    std::filesystem::remove_all(std::filesystem::path(argv[1]) / "Data", error);
    BuildGameData(argv[1]);
    return 0;
}
