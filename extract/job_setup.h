#pragma once

#include <string>

struct c_extractJob;

// Fills a fresh job from a NIF list entry, brings an archived NIF out into the working
// temporary folder, then runs the job's texture loop.
void SetupJob(std::string entry, int index, c_extractJob& job);
// Copies the job's NIF out of its archive (and, with the "Meshes" grouping, into the
// working Data folder).
void ExtractNifFromArchive(c_extractJob& job);
