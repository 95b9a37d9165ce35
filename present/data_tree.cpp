#include "present/data_tree.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/app_state.h"
#include "app/file_system_roots.h"
#include "app/status.h"
#include "browse/archive_listing.h"
#include "browse/archive_path.h"
#include "present/display_text.h"
#include "support/folder_listing.h"
#include "support/name_order.h"
#include "support/path_separator.h"
#include "support/text_1252.h"
#include "support/utf8_path.h"

namespace fs = std::filesystem;

namespace {

// The archive form of a file name or path: the dot before "bsa" becomes ':'.
std::string ArchiveForm(std::string name)
{
    name[name.size() - 4] = ':';
    return name;
}

bool HasAnyEntry(const std::string& folder)
{
    std::error_code error;
    const fs::directory_iterator it(PathFromUtf8(folder), error);
    return !error && it != fs::directory_iterator();
}

// The folders of a path below its root (the file system's, or a drive).
std::vector<std::string> SplitFolders(const std::string& path)
{
    std::vector<std::string> parts;
    std::size_t start = PathRootLength(path);
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find_first_of(kPathSeparators, start), path.size());
        if (end > start) {
            parts.push_back(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return parts;
}

}  // namespace

const c_treeNode& c_dataTree::Node(c_nodeId node) const
{
    return nodes.at(node - 1);
}

c_treeNode& c_dataTree::At(c_nodeId node)
{
    return nodes.at(node - 1);
}

c_nodeId c_dataTree::Insert(c_nodeId parent, std::string label, std::string name, c_nodeIcon icon, bool expandable,
                            bool container)
{
    const bool inPlace = parent != kNoNode && (parent == placesNode || Node(parent).inPlace);
    c_treeNode made{parent, std::move(name), std::move(label), icon, expandable, false, container, {}, inPlace};
    c_nodeId id = kNoNode;
    if (freeIds.empty()) {
        nodes.push_back(std::move(made));
        id = static_cast<c_nodeId>(nodes.size());
    } else {
        id = freeIds.back();
        freeIds.pop_back();
        At(id) = std::move(made);
    }
    (parent == kNoNode ? roots : At(parent).children).push_back(id);
    return id;
}

c_nodeId c_dataTree::AddDriveNode(const std::string& rootPath)
{
    const c_nodeId node = Insert(kNoNode, DisplayText(rootPath), rootPath, c_nodeIcon::drive, HasAnyEntry(rootPath), true);
    port.NodeAdded(node);
    return node;
}

c_nodeId c_dataTree::AddChildNode(c_nodeId parent, const std::string& path, const std::string& name)
{
    std::error_code error;
    const fs::file_status status = fs::status(PathFromUtf8(path), error);
    // A path whose kind cannot be read counts as a folder.
    const bool folder = error || fs::is_directory(status);
    if (!folder && EndsWithNoCase1252(name, ".bsa")) {
        if (c_appState.DateiFlag == 1 && ReadArchiveNifs(ArchiveForm(path)) == 0) {
            return parent;
        }
        const std::string archive = ArchiveForm(name);
        return Insert(parent, DisplayText(archive), archive, c_nodeIcon::folderClosed, true, true);
    }
    return Insert(parent, DisplayText(name), name, folder ? c_nodeIcon::folderClosed : c_nodeIcon::nif,
                  folder && HasAnyEntry(path), folder);
}

void c_dataTree::ListArchiveChildren(c_nodeId node, const std::string& path)
{
    for (const std::string* name = FirstChildName(path); name != nullptr; name = NextChildName()) {
        KeepWaiting();
        const bool folder = childIsFolder != 0;
        Insert(node, Utf8FromWindows1252(*name), *name, folder ? c_nodeIcon::folderClosed : c_nodeIcon::nif, folder, folder);
    }
}

void c_dataTree::ListFolderChildren(c_nodeId node, const std::string& path)
{
    std::error_code error;
    for (fs::directory_iterator it(PathFromUtf8(WithSeparator(path)), error), end; !error && it != end; it.increment(error)) {
        KeepWaiting();
        const std::string name = Utf8FromPath(it->path().filename());
        const std::string child = WithSeparator(path) + name;
        std::error_code kindError;
        const bool folder = it->is_directory(kindError);
        if (folder || EndsWithNoCase1252(name, ".bsa")) {
            if (!filterPath.empty() && !Node(node).inPlace) {
                const std::string under = child + kPathSeparator;
                const std::size_t n = std::min(filterPath.size(), under.size());
                if (FolderNameKey(std::string_view(filterPath).substr(0, n)) != FolderNameKey(std::string_view(under).substr(0, n))) {
                    continue;
                }
            }
            if (folder && c_appState.DateiFlag == 1 && !FolderHasNif(child)) {
                continue;
            }
            AddChildNode(node, child, name);
        } else if (EndsWithNoCase1252(name, ".nif")) {
            AddChildNode(node, child, name);
        }
    }
}

void c_dataTree::SortChildren(c_nodeId node)
{
    std::vector<c_nodeId>& children = At(node).children;
    // Folders and archives first, then NIF files; each group by its labels, letter case aside.
    std::stable_sort(children.begin(), children.end(), [this](c_nodeId a, c_nodeId b) {
        const c_treeNode& left = Node(a);
        const c_treeNode& right = Node(b);
        if (left.container != right.container) {
            return left.container;
        }
        return FolderNameKey(left.label) < FolderNameKey(right.label);
    });
}

void c_dataTree::RemoveChildren(c_nodeId node)
{
    std::vector<c_nodeId> pending = std::move(At(node).children);
    At(node).children.clear();
    while (!pending.empty()) {
        const c_nodeId gone = pending.back();
        pending.pop_back();
        pending.insert(pending.end(), Node(gone).children.begin(), Node(gone).children.end());
        At(gone) = c_treeNode{};
        freeIds.push_back(gone);
        if (gone == current) {
            current = kNoNode;
        }
    }
}

void c_dataTree::ExpandNode(c_nodeId node)
{
    KeepWaiting();
    RemoveChildren(node);
    const std::string path = GetNodePath(node);
    if (c_appState.DateiFlag == 0 && IsArchivePath(path)) {
        ReadArchiveNifs(path);
    }
    if (node == placesNode) {
        // The places keep their order: the highest priority first.
        ListPlaces(node);
    } else if (IsInArchivePath(path)) {
        ListArchiveChildren(node, path);
        SortChildren(node);
    } else {
        ListFolderChildren(node, path);
        SortChildren(node);
    }
    At(node).expanded = true;
    port.ChildrenReplaced(node);
    UpdateFolderIcon(node);
    RestoreArrowCursor();
}

void c_dataTree::ListPlaces(c_nodeId node)
{
    for (const c_place& place : shownPlaces) {
        // The folder's own path is the node's name, so that paths below it are paths on disk.
        std::string folder = place.folder;
        if (folder.size() > PathRootLength(folder) && IsPathSeparator(folder.back())) {
            folder.pop_back();
        }
        Insert(node, DisplayText(place.name), folder, c_nodeIcon::folderClosed, HasAnyEntry(folder), true);
    }
}

void c_dataTree::AddPlaces(const std::string& label, const std::vector<c_place>& places)
{
    shownPlaces.clear();
    for (const c_place& place : places) {
        // The game's own Data folder is in the tree already.
        if (filterPath.empty() || place.folder != filterPath) {
            shownPlaces.push_back(place);
        }
    }
    placesNode = kNoNode;
    if (shownPlaces.empty()) {
        return;
    }
    // Its name is empty: the paths of the places below it start with their own folders.
    placesNode = Insert(kNoNode, label, {}, c_nodeIcon::folderClosed, true, true);
    port.NodeAdded(placesNode);
    busy = true;
    ListPlaces(placesNode);
    At(placesNode).expanded = true;
    port.ChildrenReplaced(placesNode);
    port.Expand(placesNode);
    busy = false;
}

void c_dataTree::UpdateFolderIcon(c_nodeId node)
{
    c_treeNode& shown = At(node);
    if (shown.parent == kNoNode || !shown.expandable) {
        return;
    }
    shown.icon = shown.expanded ? c_nodeIcon::folderOpen : c_nodeIcon::folderClosed;
    port.IconChanged(node);
}

void c_dataTree::NodeExpanded(c_nodeId node)
{
    if (busy) {
        return;
    }
    current = node;
    ExpandNode(node);
}

void c_dataTree::NodeCollapsed(c_nodeId node)
{
    current = node;
    At(node).expanded = false;
    UpdateFolderIcon(node);
}

void c_dataTree::CurrentChanged(c_nodeId node)
{
    current = node;
}

std::string c_dataTree::GetNodePath(c_nodeId node) const
{
    std::vector<c_nodeId> chain;
    for (c_nodeId at = node; at != kNoNode; at = Node(at).parent) {
        chain.push_back(at);
    }
    std::string path;
    char separator = kPathSeparator;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const std::string& name = Node(*it).name;
        if (!path.empty() && path.back() != separator) {
            path += separator;
        }
        path += name;
        if (EndsWithNoCase1252(name, ":bsa")) {
            separator = '\\';
        }
    }
    if (path.size() > 1 && path.back() == separator) {
        path.pop_back();
    }
    return path;
}

c_nodeId c_dataTree::NextDepthFirst(c_nodeId node) const
{
    // First child, else next sibling, else the next sibling of the nearest ancestor that has one.
    if (!Node(node).children.empty()) {
        return Node(node).children.front();
    }
    for (c_nodeId at = node; at != kNoNode; at = Node(at).parent) {
        const c_nodeId parent = Node(at).parent;
        const std::vector<c_nodeId>& siblings = parent == kNoNode ? roots : Node(parent).children;
        const auto it = std::find(siblings.begin(), siblings.end(), at);
        if (it != siblings.end() && it + 1 != siblings.end()) {
            return *(it + 1);
        }
    }
    return kNoNode;
}

void c_dataTree::SelectPath(const std::string& path, bool expandLast)
{
    if (busy) {
        return;
    }
    KeepWaiting();
    busy = true;
    const auto open = [this](c_nodeId node) {
        if (!Node(node).expanded) {
            ExpandNode(node);
        }
        port.Expand(node);
    };
    const std::vector<std::string> components = SplitFolders(path);
    std::size_t pending = 0;
    bool rootFound = false;
    c_nodeId node = roots.empty() ? kNoNode : roots.front();
    while (node != kNoNode && pending < components.size()) {
        KeepWaiting();
        const std::string& name = Node(node).name;
        const bool matches = rootFound ? FolderNameKey(name) == FolderNameKey(components[pending])
                                       : !name.empty() && IsPathSeparator(name.back()) && path.starts_with(name);
        if (!matches) {
            node = NextDepthFirst(node);
            continue;
        }
        if (rootFound) {
            ++pending;
            if (pending == components.size()) {
                continue;
            }
        }
        rootFound = true;
        open(node);
        node = Node(node).children.empty() ? kNoNode : Node(node).children.front();
    }
    if (node != kNoNode && pending == components.size()) {
        current = node;
        if (expandLast) {
            open(node);
            port.ScrollToNode(node);
            port.SelectNode(node);
        } else {
            port.ScrollToNode(node);
        }
    }
    busy = false;
    RestoreArrowCursor();
}

bool FolderHasNif(const std::string& folder)
{
    std::vector<c_listedEntry> entries;
    ListFolderEntries(folder, entries);
    for (const c_listedEntry& entry : entries) {
        // Linked folders are not followed, so that a link back up cannot loop.
        if (entry.plainFolder ? FolderHasNif(WithSeparator(folder) + entry.name) : EndsWithNoCase1252(entry.name, ".nif")) {
            return true;
        }
    }
    return false;
}

void c_dataTree::FillTree(const std::string& dataFolder)
{
    SetStatusWait(Lang("Verzeichnis lesen", "Reading directory"));
    nodes.clear();
    freeIds.clear();
    roots.clear();
    placesNode = kNoNode;
    shownPlaces.clear();
    current = kNoNode;
    port.Cleared();
    if (dataFolder.empty()) {
        filterPath.clear();
        for (const std::string& root : FileSystemRoots()) {
            AddDriveNode(root);
        }
    } else {
        // Windows takes either separator; the nodes' paths and the walk to the folder are
        // written with the system's own.
        std::string data = dataFolder;
        std::replace_if(data.begin(), data.end(), IsPathSeparator, kPathSeparator);
        // The root ("/", or a drive such as "C:\\") is the top node.
        std::string folder = data.substr(0, PathRootLength(data));
        folder = folder.empty() ? folder : WithSeparator(folder);
        c_nodeId parent = folder.empty() ? kNoNode : AddDriveNode(folder);
        for (const std::string& part : SplitFolders(data)) {
            folder = WithSeparator(folder) + part;
            const c_nodeId child = AddChildNode(parent, folder, part);
            if (child != parent) {
                port.NodeAdded(child);
            }
            parent = child;
        }
        filterPath = WithSeparator(data);
        SelectPath(filterPath, true);
    }
    RestoreArrowCursor();
}
