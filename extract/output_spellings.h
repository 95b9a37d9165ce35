#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "support/safe_path.h"

// One spelling per name in the folders a run writes to, as on the game's own file system,
// which ignores letter case: a file or folder that is there already, or that an earlier
// write of the run has claimed, in another letter case is written under that spelling, so
// that a mesh's "Textures\A.dds" and "textures\a.dds" end as one file and the working Data
// folder holds one file per game path. Where the file system ignores case itself, this
// decides which spelling the folder keeps: the first of the run, whichever worker writes first.
//
// Used by the one thread that hands out the writes, in the order they are meant to happen.
class c_outputSpellings {
public:
    // Rewrites the parts and path of a name made into a path below root to the spellings
    // claimed before; a name new to its folder is claimed as it is spelt.
    void Resolve(const std::string& root, c_pathBelow& below);

private:
    struct c_folder;
    struct c_name {
        std::string spelling;
        bool onDisk = false;              // there before the run: as a folder, it is read
        std::unique_ptr<c_folder> child;  // as a folder, once the run writes into it
    };
    struct c_folder {
        std::unordered_map<std::string, c_name> names;  // by the key letter case does not change
    };
    // The folder at path, read from the disk the first time when it may be there.
    static c_folder& Enter(std::unique_ptr<c_folder>& folder, const std::string& path, bool onDisk);

    std::map<std::string, std::unique_ptr<c_folder>> roots;
};
