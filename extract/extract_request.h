#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/map_kinds.h"
#include "app/place.h"

class c_archiveDirectories;

// Everything one extraction works from. Folders end with the native separator.
struct c_extractRequest {
    std::string gameData;    // the game's Data folder
    // The places the game sees merged into its Data folder, highest priority first, the
    // game's Data folder last; none: the game's Data folder alone.
    std::vector<c_place> places;
    std::string workData;    // the working Data folder the copies go to
    std::string tempFolder;  // where NIFs from archives are copied to be read
    c_kindFlags kinds{};     // the kinds asked for
    bool byNif = false;      // grouping "Nif Name"
    bool byTextures = false; // grouping "Textures"
    bool meshes = false;     // grouping "Meshes": the NIF itself in the game's layout
    std::vector<std::string> entries;  // NIF list entries, in the order they are worked on
    std::int16_t language = 9;         // 7 German, else English: the texts of error and status lines
    // The archive directories the command has read already, shared so that each is read
    // once; none: the extraction reads its own.
    c_archiveDirectories* directories = nullptr;
    // Look everything up as an extraction would, and write nothing: where each file would
    // come from is all the report tells.
    bool dryRun = false;
};

// Where one file of a texture was found (or would be taken from, in a dry run).
struct c_textureSource {
    std::string entry;       // the NIF list entry
    std::string texture;     // the texture's name as the NIF stores it
    std::size_t kind = 0;    // the row of the kind table
    // Empty: missing. Else the archive the file is taken from, or the loose file.
    std::string file;
    std::string record;      // archives: the record's path as stored; empty for a loose file
    // The place of the extraction's stack (StackOf) the file lies in; none when missing or
    // outside every place.
    std::optional<std::size_t> place = std::nullopt;
};

// What one extraction did.
struct c_extractReport {
    c_kindFlags kindsFound{};             // a kind asked for was found for at least one NIF
    std::vector<std::string> errorLines;  // the texture error list
    int entriesDone = 0;                  // entries worked through (all of them unless cancelled)
    int filesWritten = 0;
    int writeFailures = 0;                // files found that could not be written
    bool cancelled = false;
    // Every looked-up file of every texture asked for, in the order of the lookups.
    std::vector<c_textureSource> sources;
    // NIFs that could not be read, with the reason: entry and reason.
    std::vector<std::pair<std::string, std::string>> unreadableNifs;
};

// The places an extraction looks in: the request's, or the game's Data folder alone.
std::vector<c_place> StackOf(const c_extractRequest& request);
