#pragma once

#include <array>

#include <windows.h>
#include <commctrl.h>

#include "present/data_tree.h"

// The system's small icons for the data tree's nodes: a drive, a closed and an open folder,
// and a file. The image list is the system's own and is never freed.
class c_treeIcons {
public:
    c_treeIcons();
    HIMAGELIST List() const { return list; }
    int Index(c_nodeIcon icon) const { return indices[static_cast<std::size_t>(icon)]; }

private:
    HIMAGELIST list = nullptr;
    std::array<int, 4> indices{};
};
