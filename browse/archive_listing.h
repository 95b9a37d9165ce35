#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class c_archiveDirectories;
class c_progress;

// The cache of archive NIF listings: for every archive read, the sorted NIF list entries
// of the NIF files it holds, kept for the rest of the run. One iteration cursor serves
// both kinds of iteration; starting one ends any other.

// Reads (or reads again) the archive at `path`, given in the ':bsa' form.
// 1 when the archive holds at least one NIF file, else 0.
int ReadArchiveNifs(const std::string& path);
// The same, taking the directory from those the running command has read, and stopping
// without a listing when the progress asks to cancel.
int ReadArchiveNifs(const std::string& path, c_archiveDirectories& directories, c_progress& progress);
// Number of entries of the listing that `path` lies in; 0 when there is none.
int CountArchiveNifs(const std::string& path);

// Entries below `path` (the archive itself or a folder inside it), in ascending byte
// order; an empty entry ends the iteration. The text stays valid until the archive is read
// again or the listings are freed.
std::string_view FirstNifUnder(const std::string& path);
std::string_view NextNifUnder();

// Distinct direct children below `path`: folder names and NIF file names, each handed out
// once. Null ends the iteration. The text stays valid until the next call.
const std::string* FirstChildName(const std::string& path);
const std::string* NextChildName();
// 1 when the child name last handed out names a folder, 0 for a NIF file.
extern std::int32_t childIsFolder;

// Releases every listing; the next read starts from an empty cache.
void FreeListings();
