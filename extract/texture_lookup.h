#pragma once

#include <string>

struct c_extractJob;

// The per-NIF loop: every distinct texture of the job's NIF is looked up and copied.
void ExtractNifTextures(c_extractJob& job);
// Looks up the job's current texture and its maps along the chain of its NIF's source.
void ProcessTexture(c_extractJob& job);
// True when a requested file was found in that archive (and written where asked).
bool ExtractFromArchive(const std::string& archivePath, c_extractJob& job);
// Every other archive of the game's Data folder, until one has a requested file.
bool SearchAllArchives(c_extractJob& job);
// Copies from the game's loose textures; true when something was found (or the NIF
// copy of the "Meshes" grouping exists).
bool CopyLooseTexture(c_extractJob& job);

// The path with the suffix put before its last four characters.
std::string InsertSuffix(const std::string& path, const std::string& suffix);
std::string NormalMapName(const std::string& path);
std::string GlowMapName(const std::string& path);

// Appends the NIF's header line (once per NIF) and a line for the missing file.
void RecordMissing(c_extractJob& job, const std::string& nifPath, const std::string& missingPath);
