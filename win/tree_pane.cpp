/*
 * Mirrors the presenter's nodes in a tree view and turns the control's notifications into
 * presenter calls. A node id travels in each item's lParam, and the items vector maps it back to a
 * handle, so both directions are direct lookups. Insert fills an entry, and TVN_DELETEITEMW
 * empties it through Forget, whichever call removed the item. Until Connect has supplied a
 * presenter, Notify answers nothing, and the calls that read nodes must not be made.
 */
#include "win/tree_pane.h"

#include "present/main_presenter.h"
#include "support/wide_text.h"

namespace {

c_nodeId NodeOf(LPARAM parameter)
{
    return static_cast<c_nodeId>(parameter);
}

}  // namespace

c_treePane::c_treePane(HWND window, int id)
{
    tree = CreateWindowExW(WS_EX_CLIENTEDGE, WC_TREEVIEWW, L"",
                           WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                               TVS_SHOWSELALWAYS,
                           0, 0, 0, 0, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                           nullptr);
    TreeView_SetImageList(tree, icons.List(), TVSIL_NORMAL);
}

HTREEITEM c_treePane::Item(c_nodeId node) const
{
    // An id past the end or an emptied entry gives null, which the callers take as a node without
    // an item.
    return node < items.size() ? items[node] : nullptr;
}

void c_treePane::Insert(c_nodeId node)
{
    const c_treeNode& shown = presenter->Tree().Node(node);
    std::wstring label = WideFromUtf8(shown.label);
    TVINSERTSTRUCTW insert{};
    // A parent has to be inserted before its children: Item would give null for it, and the tree
    // view takes a null parent as the root.
    insert.hParent = shown.parent == kNoNode ? TVI_ROOT : Item(shown.parent);
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN | TVIF_PARAM;
    insert.item.pszText = label.data();
    insert.item.iImage = icons.Index(shown.icon);
    insert.item.iSelectedImage = insert.item.iImage;
    // A count of 1 draws the button while no child item exists yet; opening it raises
    // TVN_ITEMEXPANDINGW, which tells the presenter.
    insert.item.cChildren = shown.expandable ? 1 : 0;
    insert.item.lParam = static_cast<LPARAM>(node);
    const HTREEITEM item = TreeView_InsertItem(tree, &insert);
    // Ids may arrive in any order: with 3 entries, node 7 grows the vector to 8 and leaves 3 to 6
    // null.
    if (node >= items.size()) {
        items.resize(node + 1, nullptr);
    }
    items[node] = item;
}

void c_treePane::Forget(const TVITEMW& item)
{
    const c_nodeId node = NodeOf(item.lParam);
    // The handle is compared because an id can be reused: if its entry already names a newer item,
    // the old item's deletion must leave it alone.
    if (node < items.size() && items[node] == item.hItem) {
        items[node] = nullptr;
    }
}

void c_treePane::Cleared()
{
    // Emptying the tree moves the selection item by item; the presentation has dropped
    // its nodes already and hears nothing of that.
    clearing = true;
    TreeView_DeleteAllItems(tree);
    clearing = false;
    items.clear();
}

void c_treePane::NodeAdded(c_nodeId node)
{
    Insert(node);
}

void c_treePane::ChildrenReplaced(c_nodeId node)
{
    const HTREEITEM parent = Item(node);
    if (parent == nullptr) {
        return;
    }
    // The first child is fetched afresh each round, as a deleted item's handle can't lead to its
    // sibling. Deletion takes the whole subtree along.
    for (HTREEITEM child = TreeView_GetChild(tree, parent); child != nullptr; child = TreeView_GetChild(tree, parent)) {
        TreeView_DeleteItem(tree, child);
    }
    const c_treeNode& shown = presenter->Tree().Node(node);
    // Redrawing is off during the inserts so that a long list isn't painted item by item; the
    // InvalidateRect below then repaints the whole control.
    SendMessageW(tree, WM_SETREDRAW, FALSE, 0);
    for (const c_nodeId child : shown.children) {
        Insert(child);
    }
    SendMessageW(tree, WM_SETREDRAW, TRUE, 0);
    // A node found empty loses its button.
    TVITEMW item{};
    item.mask = TVIF_CHILDREN | TVIF_HANDLE;
    item.hItem = parent;
    item.cChildren = shown.children.empty() ? 0 : 1;
    TreeView_SetItem(tree, &item);
    InvalidateRect(tree, nullptr, TRUE);
}

void c_treePane::IconChanged(c_nodeId node)
{
    TVITEMW item{};
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE;
    item.hItem = Item(node);
    item.iImage = icons.Index(presenter->Tree().Node(node).icon);
    item.iSelectedImage = item.iImage;
    if (item.hItem != nullptr) {
        TreeView_SetItem(tree, &item);
    }
}

void c_treePane::Expand(c_nodeId node)
{
    if (const HTREEITEM item = Item(node)) {
        TreeView_Expand(tree, item, TVE_EXPAND);
    }
}

void c_treePane::SelectNode(c_nodeId node)
{
    if (const HTREEITEM item = Item(node)) {
        // A changed selection comes back through Notify as TreeCurrentChanged, whereas
        // ScrollToNode leaves the selection as it is.
        TreeView_SelectItem(tree, item);
        TreeView_EnsureVisible(tree, item);
    }
}

void c_treePane::ScrollToNode(c_nodeId node)
{
    if (const HTREEITEM item = Item(node)) {
        TreeView_EnsureVisible(tree, item);
    }
}

std::optional<LRESULT> c_treePane::Notify(const NMHDR& header)
{
    if (presenter == nullptr) {
        return std::nullopt;
    }
    switch (header.code) {
    case TVN_ITEMEXPANDINGW: {
        const auto& change = reinterpret_cast<const NMTREEVIEWW&>(header);
        if ((change.action & TVE_EXPAND) != 0) {
            presenter->TreeNodeExpanded(NodeOf(change.itemNew.lParam));
        }
        // FALSE lets the expansion go ahead.
        return FALSE;
    }
    case TVN_ITEMEXPANDEDW: {
        const auto& change = reinterpret_cast<const NMTREEVIEWW&>(header);
        if ((change.action & TVE_COLLAPSE) != 0) {
            presenter->TreeNodeCollapsed(NodeOf(change.itemNew.lParam));
        }
        return 0;
    }
    case TVN_SELCHANGEDW:
        if (!clearing) {
            presenter->TreeCurrentChanged(NodeOf(reinterpret_cast<const NMTREEVIEWW&>(header).itemNew.lParam));
        }
        return 0;
    case TVN_DELETEITEMW:
        Forget(reinterpret_cast<const NMTREEVIEWW&>(header).itemOld);
        return 0;
    case NM_DBLCLK: {
        // A double-click on a node reads it instead of opening or closing it.
        TVHITTESTINFO hit{};
        GetCursorPos(&hit.pt);
        ScreenToClient(tree, &hit.pt);
        // The notification carries no item, so the cursor position decides; a hit on a button or
        // blank space is left unanswered.
        if (TreeView_HitTest(tree, &hit) == nullptr || (hit.flags & TVHT_ONITEM) == 0) {
            return std::nullopt;
        }
        presenter->TreeNodeActivated();
        return TRUE;
    }
    default:
        return std::nullopt;
    }
}
