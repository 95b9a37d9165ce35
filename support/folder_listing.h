#pragma once

#include <optional>
#include <string>
#include <vector>

// One entry of a folder as the listing names it, with what it is when that needs no look
// of its own; neither flag: a link, or something else (a device, a pipe).
struct c_listedEntry {
    std::string name;          // UTF-8
    bool plainFile = false;    // a regular file, not a link
    bool plainFolder = false;  // a folder, not a link
};

enum class e_listing { Listed, NotOpened, NotRead };

// The entries of a folder (UTF-8 path), but "." and "..", in folder order (see
// support/name_order.h), the same on every system. A folder that cannot be opened leaves
// none and errno set; one whose listing breaks off, those listed so far and errno set.
e_listing ListFolderEntries(const std::string& folder, std::vector<c_listedEntry>& entries);

// The name of the entry of a folder that opening folder + name reaches, spelt as the folder
// spells it, or nothing when there is none. Linux takes only the exact spelling; Windows
// takes any letter case and answers with the disk's.
std::optional<std::string> NameOnDisk(const std::string& folder, const std::string& name);
