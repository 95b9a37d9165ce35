#pragma once

#include <string>
#include <vector>

#include "app/place.h"
#include "app/window_system.h"
#include "present/ports.h"

enum class c_nodeIcon { drive, folderClosed, folderOpen, nif };

struct c_treeNode {
    c_nodeId parent = kNoNode;
    std::string name;   // the bytes of its part of the path
    std::string label;  // as shown
    c_nodeIcon icon = c_nodeIcon::folderClosed;
    bool expandable = false;
    bool expanded = false;
    // Folders and archives come before NIF files among their siblings.
    bool container = false;
    std::vector<c_nodeId> children;
    // Below a place of the Mod Organizer node: not on the way to the game's Data folder, so
    // everything is listed.
    bool inPlace = false;
};

// The data tree: the file system's root, the folders on the way to the game's Data folder,
// and below it folders, BSA archives (shown as "name:bsa") and NIF files. Children are listed
// each time a node is expanded. Every node stands for a path; inside an archive the parts
// after ":bsa" are joined with backslashes, so that the path of a NIF node inside an archive
// is a NIF list entry.
class c_dataTree final : public c_treeView {
public:
    explicit c_dataTree(c_treePort& tree) : port(tree) {}

    // The model the window shows.
    const std::vector<c_nodeId>& Roots() const { return roots; }
    const c_treeNode& Node(c_nodeId node) const;
    c_nodeId Current() const { return current; }

    // Rebuilds the tree. With a data folder only the way to it is shown and the folder itself
    // is opened and selected; without one every root of the file system is shown.
    void FillTree(const std::string& dataFolder);
    // Beside the game's folders, a node (labelled so) whose children are the places of a Mod
    // Organizer instance but the game's Data folder, highest priority first; each is a
    // folder as on disk. None without places.
    void AddPlaces(const std::string& label, const std::vector<c_place>& places);
    // The user opened a node (or closed one): its children are listed afresh, its icon follows.
    void NodeExpanded(c_nodeId node);
    void NodeCollapsed(c_nodeId node);
    // The user made a node the current one.
    void CurrentChanged(c_nodeId node);
    // Walks down a folder path from its root node, expanding on the way, and with expandLast
    // expands, shows and selects the last node.
    void SelectPath(const std::string& path, bool expandLast);
    // The path a node stands for; empty for none.
    std::string GetNodePath(c_nodeId node) const;
    // The current node's path: what Read Nif-File reads.
    std::string GetSelectedPath() override { return GetNodePath(current); }

private:
    c_nodeId Insert(c_nodeId parent, std::string label, std::string name, c_nodeIcon icon, bool expandable, bool container);
    c_nodeId AddDriveNode(const std::string& rootPath);
    // A node for a folder, archive or NIF file on disk below parent (a root node when parent
    // is none). With the NIF pre-read on, an archive without NIF files is not added and
    // parent is returned.
    c_nodeId AddChildNode(c_nodeId parent, const std::string& path, const std::string& name);
    void ExpandNode(c_nodeId node);
    void ListArchiveChildren(c_nodeId node, const std::string& path);
    void ListPlaces(c_nodeId node);
    void ListFolderChildren(c_nodeId node, const std::string& path);
    void SortChildren(c_nodeId node);
    void UpdateFolderIcon(c_nodeId node);
    void RemoveChildren(c_nodeId node);
    c_nodeId NextDepthFirst(c_nodeId node) const;
    c_treeNode& At(c_nodeId node);

    c_treePort& port;
    // Node n lives at index n - 1. The ids of removed nodes are given to new ones; a window
    // forgets a node's id when the node goes.
    std::vector<c_treeNode> nodes;
    std::vector<c_nodeId> freeIds;
    std::vector<c_nodeId> roots;
    c_nodeId current = kNoNode;
    // The Mod Organizer node and the places it shows.
    c_nodeId placesNode = kNoNode;
    std::vector<c_place> shownPlaces;
    // The data folder with a trailing separator, or empty: while set, only folders and
    // archives on the way to it or inside it are listed.
    std::string filterPath;
    // Set while the tree walks or opens nodes itself; the window's echo is not a user's act.
    bool busy = false;
};

// Whether a NIF file lies in the folder or any folder below it (archives not looked into).
bool FolderHasNif(const std::string& folder);
