#pragma once

#include <string>
#include <vector>

// A folder of NIFs, made in an order unlike the one a folder walk must follow (ext4 lists in
// hash order, tmpfs in the order of making): mixed letter case, digits, and "_" and "[",
// which sort before the small letters by their bytes but after every letter once those are
// upper-cased. Sub folders are walked where their names fall.

// The files below the folder, '/'-separated, in the order they are made.
inline const std::vector<std::string> kUnsortedFolderFiles = {
    "zeta.nif", "_sub/deep.nif", "item10.nif", "A.nif",     "sub2/two.nif", "readme.txt",
    "[x].nif",  "Item9.nif",     "_b.nif",     "Sub/a.nif", "item1.NIF",    "b.nif",
};

// The NIFs among them in the order a walk meets them.
inline const std::vector<std::string> kUnsortedFolderWalk = {
    "A.nif",    "b.nif",   "item1.NIF", "item10.nif", "Item9.nif",     "Sub/a.nif",
    "sub2/two.nif", "zeta.nif", "[x].nif", "_b.nif",  "_sub/deep.nif",
};
