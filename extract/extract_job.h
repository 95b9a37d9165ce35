#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/map_kinds.h"
#include "extract/error_lines.h"

struct c_extractRun;

// The working record of one NIF list entry while an extraction processes it.
struct c_extractJob {
    c_extractRun* run = nullptr;  // the extraction the entry belongs to
    // 0 not yet known, 1 "Oblivion - Meshes", 2 "DLCShiveringIsles - Meshes",
    // 3 any other archive, 4 a loose file.
    std::int32_t sourceKind = 0;
    std::string statusText;      // the last "Extracted" status line
    std::int32_t nifListed = 0;  // the NIF's name is already in the texture error list
    std::string nifFile;         // the NIF that is read: the loose file or its copy in the temp folder
    std::string innerPath;       // archive entries: the NIF's path inside the archive
    std::string nifName;         // the NIF's file name without its extension
    std::string archivePath;     // archive entries: the archive file's full path
    std::string archiveName;     // the archive's file name without extension; later the archive searched
    std::string archiveFile;     // archive entries: the archive's file name; empty for loose NIFs
    std::string nifTarget;       // the working Data folder and nifName, each followed by the separator
    std::string textureTarget;   // destination of the current texture in the "Nif Name" grouping
    std::string texturePath;     // the current texture as the NIF names it
    std::string textureSource;   // the current texture as a loose file below the game's Data folder
    std::vector<std::string> textures;  // textures already handled for this NIF, in order
    std::int32_t entryNumber = 0;       // 1-based row of the entry in the NIF list
    std::int32_t extractedCount = 0;    // base textures found in archives so far
    c_kindFlags found{};   // per kind: found for this NIF; once set, it stays set
    c_kindFlags done{};    // per kind and lookup step: that kind is settled
    std::int32_t textureReported = 0;  // an error line was written for the current texture
    std::vector<c_errorLine> errorLines;  // this NIF's lines of the texture error list, in order
    std::string entry;                    // the NIF list entry being worked on
    // Per kind, where the current texture's file was found: the archive or loose file, the
    // record in an archive, and the place of the stack it lies in.
    struct c_found {
        std::string file;
        std::string record;
        std::optional<std::size_t> place;
    };
    std::array<c_found, kKindCount> sources;
    // Archive entries: the NIF's bytes, read from its archive; it is scanned from them.
    std::shared_ptr<const std::string> nifBytes;
};

// folder, the separator unless folder already ends with it (also when folder is empty),
// then name.
std::string JoinPath(const std::string& folder, const std::string& name);
