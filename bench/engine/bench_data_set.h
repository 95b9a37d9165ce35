#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An Oblivion-sized game Data folder made by the writers in a fresh temporary folder, and
// what the extraction of its first NIFs must write, with where each byte comes from.
struct c_benchDataSet {
    // One file that the extraction writes: taken from an archive record or a loose file.
    struct c_output {
        std::string target;
        std::string source;         // the archive or the loose file
        std::uint32_t offset = 0;   // archives: where the stored bytes start
        std::uint32_t stored = 0;   // archives: stored length (with the length prefix when compressed)
        bool compressed = false;
    };

    c_benchDataSet();
    ~c_benchDataSet();
    c_benchDataSet(const c_benchDataSet&) = delete;
    c_benchDataSet& operator=(const c_benchDataSet&) = delete;

    std::string root;
    std::string game;  // the game's Data folder, with the separator
    std::string work;  // the working Data folder, with the separator
    std::string temp;  // the working temporary folder, with the separator
    std::string meshesArchive;
    std::vector<std::string> entries;  // NIF list entries of the extraction, in list order
    std::vector<c_output> outputs;     // with all three kinds and all three groupings
};
