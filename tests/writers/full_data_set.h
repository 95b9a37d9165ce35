#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An Oblivion-sized game Data folder made by the writers in a fresh temporary folder, and
// what the extraction of its first NIFs must write, with where each byte comes from.
struct c_fullDataSet {
    // One file that a command writes: taken from an archive record or a loose file.
    struct c_output {
        std::string target;
        std::string source;         // the archive or the loose file
        std::uint32_t offset = 0;   // archives: where the stored bytes start
        std::uint32_t stored = 0;   // archives: stored length, with the length prefix
        bool compressed = false;    // from an archive (all its records are compressed)
        std::uint32_t size = 0;     // the length of the file written
    };

    // An archive written by the writer, with the place of each record's stored bytes.
    struct c_archive {
        struct c_record {
            std::string path;  // as stored: backslashes
            std::uint32_t offset = 0;
            std::uint32_t stored = 0;
            std::uint32_t size = 0;
        };
        std::string file;
        std::vector<c_record> records;  // in archive order; every one compressed

        // What unpacking the whole archive into folder (with the separator) writes.
        std::vector<c_output> UnpackedInto(const std::string& folder) const;
    };

    c_fullDataSet();
    ~c_fullDataSet();
    c_fullDataSet(const c_fullDataSet&) = delete;
    c_fullDataSet& operator=(const c_fullDataSet&) = delete;

    std::string root;
    std::string game;    // the game's Data folder, with the separator
    std::string work;    // the working Data folder, with the separator
    std::string temp;    // the working temporary folder, with the separator
    std::string unpack;  // a folder for unpacked archives, with the separator
    c_archive meshesArchive;  // 20,000 records, 8,000 of them NIFs
    // 2,000 texture-like files of 16 to 64 KB, zlib shrinks them to about half; it lies
    // outside the game's Data folder, so that no texture search reads it.
    c_archive largeTexturesArchive;
    std::vector<std::string> entries;  // NIF list entries of the extraction, in list order
    std::vector<c_output> outputs;     // with all three kinds and all three groupings
};

// The number of base textures in the data set's texture archive, each with its normal map.
inline constexpr int kFullDataSetTextures = 8000;

// The path of an archive's base texture (index below kFullDataSetTextures) of the data
// set, with the suffix of its map ("", "_n" or "_g"; every fourth texture has a glow map).
std::string FullDataSetTexture(int index, const char* suffix);
