#pragma once

#include <string>
#include <vector>

#include "tests/attack/choices.h"
#include "tests/writers/game_data_writer.h"

// A game Data folder named from the hostile names: the game's meshes and texture archives,
// a mod archive, loose meshes and textures. Its NIFs, in archives and loose, use textures
// with hostile names, which lie with their _n and _g maps in an archive, loose, or nowhere.
struct c_hostileGameData {
    struct c_archive {
        std::string fileName;  // Windows-1252
        std::vector<c_archivedFile> files;
    };
    struct c_looseFile {
        std::string path;  // below the Data folder, as a NIF or an archive names it
        std::string contents;
    };
    std::vector<c_archive> archives;  // only those that hold files
    std::vector<c_looseFile> looseFiles;
};

c_hostileGameData MakeHostileGameData(c_choices& choices);

// Writes the folder: names on disk in UTF-8, backslashes as separators. A loose file whose
// path has a "." or ".." part cannot lie where it is named and is left out, and so is one
// that a file already stands in the way of.
void WriteHostileGameData(const c_hostileGameData& data, const std::string& dataFolder);

// The archives' paths in the Data folder, in the order of data.archives.
std::vector<std::string> ArchivePaths(const c_hostileGameData& data, const std::string& dataFolder);
