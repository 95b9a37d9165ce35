#pragma once

#include <string>

#include "ui/tree_state.h"

// The data tree: the file system's root, the folders on the way to the game's Data
// folder, and below it folders, BSA archives (shown as "name:bsa") and NIF files.
// Children are listed each time a node is expanded. Every node stands for a path;
// inside an archive the parts after ":bsa" are joined with backslashes, so that the
// path of a NIF node inside an archive is a NIF list entry.

// Rebuilds the tree. With a data folder only the way to it is shown and the folder
// itself is opened and selected; without one every root of the file system is shown.
void FillTree(c_treeState& state, const std::string& dataFolder);
// Lists the children of a node afresh: folders and archives first, then NIF files.
void ExpandNode(c_treeState& state, QTreeWidgetItem* node);
// A root node for a root folder of the file system (on Linux "/").
QTreeWidgetItem* AddDriveNode(c_treeState& state, const std::string& rootPath);
// A node for a folder, archive or NIF file on disk below parent (a root node when
// parent is none). With the NIF pre-read on, an archive without NIF files is not
// added and parent is returned.
QTreeWidgetItem* AddChildNode(QTreeWidgetItem* parent, c_treeState& state, const std::string& path, const std::string& label);
// Open-folder icon while a folder node is expanded, closed-folder icon otherwise.
void UpdateFolderIcon(c_treeState& state, QTreeWidgetItem* node);
// Walks down a folder path from its root node, expanding on the way, and with
// expandLast expands, shows and selects the last node.
void SelectPath(c_treeState& state, const std::string& path, bool expandLast);
// Whether a NIF file lies in the folder or any folder below it (archives not looked into).
bool FolderHasNif(const std::string& folder);
// The path a node stands for; empty for none.
std::string GetNodePath(const QTreeWidgetItem* node);
