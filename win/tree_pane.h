#pragma once

#include <optional>
#include <vector>

#include <windows.h>
#include <commctrl.h>

#include "present/ports.h"
#include "win/tree_icons.h"

class c_mainPresenter;

// The data tree on the left: a tree view showing the presentation's nodes, each item holding
// its node's id. Children are added when the presentation lists them; the user's acts are
// passed on as the presentation's tree events.
class c_treePane final : public c_treePort {
public:
    c_treePane(HWND window, int id);

    void Connect(c_mainPresenter& mainPresenter) { presenter = &mainPresenter; }
    HWND Handle() const { return tree; }
    // A notification of the tree view; the result when the pane answered it.
    std::optional<LRESULT> Notify(const NMHDR& header);

    void Cleared() override;
    void NodeAdded(c_nodeId node) override;
    void ChildrenReplaced(c_nodeId node) override;
    void IconChanged(c_nodeId node) override;
    void Expand(c_nodeId node) override;
    void SelectNode(c_nodeId node) override;
    void ScrollToNode(c_nodeId node) override;

private:
    HTREEITEM Item(c_nodeId node) const;
    void Insert(c_nodeId node);
    void Forget(const TVITEMW& item);

    HWND tree;
    c_treeIcons icons;
    c_mainPresenter* presenter = nullptr;
    // The item of each node id; ids of removed nodes are given to new ones, so an item's
    // entry goes with the item.
    std::vector<HTREEITEM> items;
    bool clearing = false;
};
