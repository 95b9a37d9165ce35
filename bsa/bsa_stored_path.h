#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Why a file's path below the packed folder cannot be stored in an archive.
enum class StoredPathProblem {
    None,
    NotUtf8,          // the name on disk is not well-formed UTF-8
    Not1252,          // a character that Windows-1252 lacks
    Control,          // a control character
    Backslash,        // a backslash, which the archive would take for a separator
    FolderTooLong,    // the folder path passes its length byte
    FileNameTooLong,  // the file name passes the length byte of its hash
};

// The problem as a refusal says it, in German or in English.
const char* StoredPathProblemText(StoredPathProblem problem, bool german = false);

// A file's place in an archive as the game stores it: Windows-1252, lower case, folders
// joined by backslashes; the folder is empty for a file at the top.
struct c_storedPath {
    static constexpr std::size_t kMaxFolderLength = 254;  // the length byte counts the zero
    static constexpr std::size_t kMaxFileNameLength = 255;

    std::string folder;
    std::string name;
};

// Converts a path below the packed folder, '/'-separated and UTF-8 as on disk.
StoredPathProblem StoredPathOf(std::string_view relative, c_storedPath& stored);
