#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bsa/pack_sources.h"

// One file record of an archive being packed.
struct c_bsaPlannedFile {
    std::string name;    // as stored
    std::uint64_t hash = 0;
    std::size_t source = 0;  // index into the sources the plan was made from
};

// One folder of an archive being packed, its files in the game's order (by hash).
struct c_bsaPlannedFolder {
    std::string name;  // as stored
    std::uint64_t hash = 0;
    std::vector<c_bsaPlannedFile> files;
};

// What an archive will hold, in the game's order, and the lengths of its directory.
struct c_bsaPackPlan {
    std::vector<c_bsaPlannedFolder> folders;  // by hash
    std::uint32_t fileFlags = 0;              // the content bits of the files' kinds
    std::uint64_t fileCount = 0;
    std::uint64_t folderNamesLength = 0;  // every folder name with its zero
    std::uint64_t fileNamesLength = 0;    // every file name with its zero

    // Header, folder records, folder blocks and file-name block: where the data begins.
    std::uint64_t DirectoryLength() const;
};

// Names, hashes and orders the sources. Refuses, recording an error that names the file, a
// path the archive cannot store and two files the game could not tell apart (the same
// stored name, or the same hash).
bool PlanBsaPack(const std::vector<c_packSource>& sources, c_bsaPackPlan& plan, bool german = false);
