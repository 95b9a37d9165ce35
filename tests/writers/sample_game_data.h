#pragma once

#include <string>
#include <vector>

// A small game Data folder below gameFolder, for the GUI tests: every kind of tree node
// and list entry, and one texture that cannot be found.
//   a.nif, B.NIF, top.nif           loose NIFs directly in Data
//   meshes/clutter/bucket01.nif     uses the loose textures/clutter/bucket01.dds
//   meshes/clutter/bowl01.nif       uses textures/clutter/bowl01.dds from the archive
//   meshes/missing.nif              uses textures/missing/gone.dds, which is nowhere
//   textures/clutter/bucket01.dds and its normal map _n (no NIF below textures/)
//   .hidden/secret.nif
//   empty/                          an empty folder
//   readme.txt                      not a mesh
//   Oblivion.esm                    a stand-in for the game's master file
//   Oblivion - Meshes.bsa           meshes\armor\iron\{cuirass,helmet}.nif,
//                                   meshes\armorx\boots.nif, meshes\clutter\plate.nif
//   Oblivion - Textures - Compressed.bsa   the textures of those and bowl01.dds; the
//                                   cuirass also has a normal map _n and a glow map _g
//   Oblivion - Sounds.bsa           a sound, no NIF
// Returns the Data folder with a trailing separator.
std::string BuildGameData(const std::string& gameFolder);

// The NIF list entries of the meshes archive, in ascending byte order.
std::vector<std::string> MeshesArchiveEntries(const std::string& dataFolder);
