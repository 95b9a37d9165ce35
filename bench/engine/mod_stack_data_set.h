#pragma once

#include <string>
#include <vector>

#include "tests/writers/full_data_set.h"

// A Mod Organizer 2 instance of 200 enabled mods holding 20,000 loose files, and the same
// files merged into one Data folder as the game sees them through the instance, made by
// the writers in a fresh temporary folder. Each mod holds five NIFs, the textures they use
// with their normal and glow maps, and twenty files that the mod below it holds too (of
// another size, so that a file taken from the wrong place shows).
struct c_modStackDataSet {
    c_modStackDataSet();
    ~c_modStackDataSet();
    c_modStackDataSet(const c_modStackDataSet&) = delete;
    c_modStackDataSet& operator=(const c_modStackDataSet&) = delete;

    std::string root;
    std::string instance;  // the instance's folder; its gamePath holds a Data folder of no files
    std::string merged;    // the merged Data folder, with the separator
    std::string work;      // the working Data folder, with the separator
    std::string temp;      // the working temporary folder, with the separator
    // The 1,000 NIFs of the extraction, in the mods and in the merged folder, in list order.
    std::vector<std::string> stackEntries;
    std::vector<std::string> mergedEntries;
    // What the extraction of either list writes with all three kinds, the "Textures" and
    // the "Meshes" groupings: the same files, taken from the same bytes.
    std::vector<c_fullDataSet::c_output> outputs;
};
