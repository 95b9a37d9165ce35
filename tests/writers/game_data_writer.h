#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/writers/nif_writer.h"

// Writes the pieces of a game Data folder for tests, benchmarks and the sample data:
// meshes that name textures, small valid DDS files, archives and loose files.

// One file of an archive: its path inside the archive (backslashes, Windows-1252 bytes).
struct c_archivedFile {
    std::string path;
    std::string contents;
    bool compressed = true;
};

// A mesh whose shapes use the textures in the order given (one shape per name).
std::string NifWithTextures(const std::vector<std::string>& textures,
                            c_nifWriter::c_version version = c_nifWriter::kOblivion);

// A 4x4 uncompressed DDS image (128-byte header and 64 bytes of pixels). The tag (at most
// 44 bytes) goes into the header's reserved words and picks the colour, so that the file
// tells where it came from.
std::string TinyDds(std::string_view tag);

// Writes an archive of the files (folders in the order of their first file), creating the
// folders on its way. False when the file cannot be written.
bool WriteArchive(const std::string& path, const std::vector<c_archivedFile>& files);

// Writes a file, creating the folders on its way.
bool WriteLooseFile(const std::string& path, std::string_view contents);
