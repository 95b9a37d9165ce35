#pragma once

#include <string>
#include <string_view>
#include <vector>

// Why an archive record's path cannot be written below an output folder.
enum class EntryPathProblem {
    None,
    Absolute,      // begins with a separator
    Drive,         // begins with a drive such as "C:"
    ParentFolder,  // has a ".." part
    NoFileName,    // ends without a file name
};

// Splits a record's path at backslashes and slashes into the folder names and the file name
// it makes below an output folder; empty and "." parts are dropped. The parts keep the
// archive's bytes. Returns the problem that refuses the path, or None.
EntryPathProblem SplitEntryPath(std::string_view path, std::vector<std::string>& parts);

const char* EntryPathProblemText(EntryPathProblem problem);
