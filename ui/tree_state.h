#pragma once

#include <QIcon>
#include <string>

class QTreeWidget;
class QTreeWidgetItem;

// What the data tree keeps besides its nodes.
struct c_treeState {
    // Every tree operation returns at once while this is empty.
    QTreeWidget* tree = nullptr;
    // The node last selected, expanded or navigated to.
    QTreeWidgetItem* currentItem = nullptr;
    // Fetched once, when the first node that needs them is made.
    QIcon openIcon;
    QIcon closedIcon;
    QIcon nifIcon;
    // Set while SelectPath runs; a nested call returns at once.
    bool busy = false;
    // The data folder with a trailing separator, or empty: while set, only folders and
    // archives on the way to it or inside it are listed.
    std::string filterPath;
};
