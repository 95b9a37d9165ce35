#pragma once

#include <string>
#include <vector>

// One entry of a folder as the listing names it.
struct c_listedEntry {
    std::string name;        // UTF-8
    bool plainFile = false;  // a regular file, not a link: known without a look of its own
};

enum class e_listing { Listed, NotOpened, NotRead };

// The entries of a folder (UTF-8 path), but "." and "..", in the order the system lists
// them. A folder that cannot be opened, or whose listing breaks off, leaves errno set.
e_listing ListFolderEntries(const std::string& folder, std::vector<c_listedEntry>& entries);
