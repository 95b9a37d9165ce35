#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// One entry of a folder as the listing names it.
struct c_listedEntry {
    std::string name;        // UTF-8
    bool plainFile = false;  // a regular file, not a link: known without a look of its own
};

enum class e_listing { Listed, NotOpened, NotRead };

// The entries of a folder (UTF-8 path), but "." and "..", in folder order (see
// support/name_order.h). A folder that cannot be opened, or whose listing breaks off,
// leaves errno set.
e_listing ListFolderEntries(const std::string& folder, std::vector<c_listedEntry>& entries);

// The entries of a folder as std::filesystem meets them, in folder order: none when the
// folder cannot be opened or may not be read, those met before the error when its listing
// breaks off.
std::vector<std::filesystem::directory_entry> FolderEntriesInOrder(const std::filesystem::path& folder);

// The name of the entry of a folder that opening folder + name reaches, spelt as the folder
// spells it, or nothing when there is none. Linux takes only the exact spelling; Windows
// takes any letter case and answers with the disk's.
std::optional<std::string> NameOnDisk(const std::string& folder, const std::string& name);
