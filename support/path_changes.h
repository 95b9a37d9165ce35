#pragma once

#include <string>

// Changes to the file system by path (UTF-8). Each returns false, with errno set, on failure.

// Creates one folder; its parent must exist.
bool MakeFolder(const std::string& path);
// Removes a file (not a folder).
bool RemoveFile(const std::string& path);
// Renames from over to, replacing a file that is there; both in the same folder.
bool ReplaceByRename(const std::string& from, const std::string& to);
// True when this process may create entries in the folder.
bool MayCreateIn(const std::string& folder);
