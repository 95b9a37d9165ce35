#pragma once

#include <string>
#include <vector>

class c_archiveDirectories;
class c_nifList;
class c_progress;

// The tree node paths that command-line paths stand for: absolute, without a trailing
// separator, an archive file written in the ':bsa' form. Each must name what the tree would
// show: a NIF file, a folder, or an archive that can be read (for a path inside an archive,
// its archive). Every refused path is reported; false when any was. The archives named are
// read into `directories`, where the list building finds them.
bool TreePathsOf(const std::vector<std::string>& arguments, std::vector<std::string>& treePaths,
                 c_archiveDirectories& directories);

// Fills the list the way Read Nif-File does on each tree path in turn. False when the
// progress asked to cancel.
bool BuildNifList(const std::vector<std::string>& treePaths, c_archiveDirectories& directories, c_progress& progress,
                  c_nifList& list);

// A list entry as stdout shows it, in UTF-8: what follows an archive's marker comes from
// inside the archive, in Windows-1252; a path on disk is UTF-8 already.
std::string Utf8Entry(const std::string& entry);
