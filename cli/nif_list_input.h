#pragma once

#include <string>
#include <vector>

// Fills c_appState.mainView the way Read Nif-File does, once for each tree path in turn.
// Paths are made absolute first; a path inside an archive gets its archive read first,
// as expanding the archive's node in the tree does.
void ReadNifFilesForPaths(const std::vector<std::string>& paths);

// The tree node path that a command-line path stands for: absolute, without a trailing
// separator, an archive file written in the ':bsa' form.
std::string TreePathOf(const std::string& argument);
