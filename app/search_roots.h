#pragma once

#include <string>

// Where the game look-up starts: the user's folders, passed in so that tests can lay out
// fake Steam and Wine installations in a folder of their own.
struct c_searchRoots {
    std::string home;        // the user's home folder
    std::string dataHome;    // $XDG_DATA_HOME or ~/.local/share
    std::string winePrefix;  // $WINEPREFIX; empty when unset
};

// The roots of the running user, from the environment.
c_searchRoots SearchRootsFromEnvironment();
