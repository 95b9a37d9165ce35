#pragma once

#include <cstddef>
#include <string>

// Paths that name an archive or something inside one write the archive's ".bsa" as
// ":bsa", followed by a backslash and the path inside the archive, e.g.
// /games/Oblivion/Data/Oblivion - Meshes:bsa\meshes\a.nif. The marker ":bsa" counts (in
// any letter case) only at the end of the path or before a backslash.

// True when the path ends with ":bsa" in any letter case: it names an archive.
bool IsArchivePath(const std::string& path);

// True when the path names an archive or something inside one.
bool IsInArchivePath(const std::string& path);

// Position of the ':' of the last marker, std::string::npos when there is none.
std::size_t ArchiveMarkerPosition(const std::string& path);

// The archive's file on disk: the text up to the last marker with its ':' read as '.'
// ("X:bsa\a.nif" gives "X.bsa"); empty when the path holds no marker.
std::string ArchiveFilePath(const std::string& path);

// The path inside the archive, as the archive stores it: what follows the last marker
// and its backslash; empty for an archive path or a path without a marker.
std::string PathInArchive(const std::string& path);
