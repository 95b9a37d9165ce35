#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// True when something (a file or a folder) exists under the path.
bool FolderExists(const std::string& path);

// True when the path is a folder.
bool IsFolder(const std::string& path);

// True when the path is a folder this process may create entries in.
bool IsWritableFolder(const std::string& path);

// Creates every missing folder level of path whose text is longer than base and returns
// the path built from the levels, without a trailing separator. Levels are re-joined with
// single separators; a path that starts with the separator keeps it. A level that cannot
// be created is reported with ShowWindowsError and ends the walk.
std::string CreatePath(const std::string& path, const std::string& base);

// Creates every missing folder of root followed by the first `count` parts; root itself
// must exist. 0 when they all exist, else the system's error number of the level that
// could not be made (the levels below it are not tried).
int CreateFoldersBelow(const std::string& root, const std::vector<std::string>& parts, std::size_t count);

// True when the folder holds no entry (hidden ones count), or cannot be listed.
bool IsFolderEmpty(const std::string& folder);

// The name of the entry of folder that equals name without regard to ASCII letter case,
// as the file system spells it; the exact spelling wins when both exist.
std::optional<std::string> FindNameIgnoringCase(const std::string& folder, const std::string& name);

// The entries of one folder, listed once, for finding many names in it as
// FindNameIgnoringCase finds one.
class c_folderNames {
public:
    explicit c_folderNames(const std::string& folder);

    std::optional<std::string> Find(const std::string& name) const;

private:
    // The names by their ASCII letters lowered.
    std::unordered_map<std::string, std::vector<std::string>> names;
};

// Replaces the file's contents so that a crash leaves either the old or the new text:
// the text goes to a temporary file in the same folder, which is then renamed over the
// file. Creates the file's folder when missing.
bool ReplaceFileContents(const std::string& path, const std::string& text);

// The whole contents of a file; nothing when it cannot be read.
std::optional<std::string> ReadFileContents(const std::string& path);

// The path below folder whose levels equal levels without regard to ASCII letter case,
// spelled as the file system has it; nothing when a level is missing.
std::optional<std::string> FindPathIgnoringCase(const std::string& folder, const std::vector<std::string>& levels);
