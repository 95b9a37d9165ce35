#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/attack/choices.h"

// Names for archives, folders, meshes and textures as a stranger's download may hold them
// (Windows-1252 bytes, both separators): parts that turn into ".." once blanks, control
// bytes, drives or dots are cleaned off, doubled and leading separators, trailing dots and
// blanks. Every ordinary word holds the marker "zq~", which no other program's names in
// the system's temporary folder hold.
//
// Each path holds at most kMostClimbs parts that may climb, and a single-part name (an
// archive's, a NIF's) at most one. Every write the program makes joins one single-part
// name and one path onto its working folder or its temporary folder, so from the sandbox's
// folders (see escape_sandbox.h) no write reaches beyond the system's temporary folder.
inline constexpr int kMostClimbs = 3;

// Parts that may climb: each holds "..".
const std::vector<std::string>& ClimbingParts();
// Folder parts that do not climb.
const std::vector<std::string>& PlainParts();
// File names of meshes, textures and mod archives; the ones of meshes and archives that
// lose their extension may climb as a folder.
const std::vector<std::string>& NifFileNames();
const std::vector<std::string>& TextureFileNames();
const std::vector<std::string>& ModArchiveFileNames();

// Folder parts each followed by a separator, the climbing ones at most `climbs`.
std::string HostileFolders(c_choices& choices, int climbs);
// A texture's name as a NIF stores it, mostly below "textures\".
std::string HostileTexturePath(c_choices& choices);
// A mesh's path below the Data folder or inside an archive, mostly below "meshes\".
std::string HostileMeshPath(c_choices& choices);

// True when a name found in a folder (UTF-8, as on disk) could have been made from these
// names: it holds the marker, or, blanks and dots at its ends aside, it is one of the
// parts or file names without the marker.
bool IsHostileName(std::string_view name);

// The text with control bytes and bytes above 0x7E shown as \xNN and backslashes doubled,
// for reports.
std::string Printable(std::string_view text);
