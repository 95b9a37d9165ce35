/*
 * Builds, lists and walks the tree of drives, folders, archives and NIF files. A node keeps only
 * the bytes of its own name, and GetNodePath joins these names from the root down whenever a path
 * is needed. FillTree lays a chain of nodes to the data folder, sets the filter path and lets
 * SelectPath expand its way down. Expanding a node replaces its children with a fresh listing from
 * disk or from the archive, so node pointers below it do not survive. The tree, the icons, the
 * filter and the busy mark are shared through c_treeState.
 */
#include "ui/data_tree.h"

#include <QDir>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "app/app_state.h"
#include "app/status.h"
#include "browse/archive_listing.h"
#include "browse/archive_path.h"
#include "support/path_separator.h"
#include "support/utf8_path.h"
#include "ui/text_convert.h"
#include "ui/tree_icons.h"

namespace fs = std::filesystem;

namespace {

// Each node keeps the bytes of its name, which the label shows decoded.
constexpr int c_nameRole = Qt::UserRole;

char Lower(char c)
{
    // Folds ASCII letters only, whatever the locale, so the bytes of accented letters must match
    // exactly.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads as many bytes from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix)
{
    // Without the size test the subtraction would wrap around for a text shorter than the suffix.
    return text.size() >= suffix.size() && EqualNoCase(text.substr(text.size() - suffix.size()), suffix);
}

std::string NodeName(const QTreeWidgetItem* node)
{
    return node->data(0, c_nameRole).toByteArray().toStdString();
}

// The archive form of a file name or path: the dot before "bsa" becomes ':'.
std::string ArchiveForm(std::string name)
{
    // Counts from the end, so the name must have at least four characters: "x.bsa" has five, and
    // index 1 turns it into "x:bsa". AddChildNode calls this only once it has seen the ending.
    name[name.size() - 4] = ':';
    return name;
}

bool HasAnyEntry(const std::string& folder)
{
    std::error_code error;
    const fs::directory_iterator it(PathFromUtf8(folder), error);
    // A folder that cannot be opened counts as empty and so gets no expand arrow.
    return !error && it != fs::directory_iterator();
}

QTreeWidgetItem* InsertNode(QTreeWidget& tree, QTreeWidgetItem* parent, const QString& label, const std::string& name,
                            const QIcon& icon, bool expandable)
{
    auto* node = new QTreeWidgetItem(QStringList{label});
    node->setData(0, c_nameRole, QByteArray::fromStdString(name));
    node->setIcon(0, icon);
    // The arrow cannot depend on children, which are listed only on expanding. UpdateFolderIcon
    // also reads this policy to tell which nodes can open.
    node->setChildIndicatorPolicy(expandable ? QTreeWidgetItem::ShowIndicator : QTreeWidgetItem::DontShowIndicator);
    if (parent != nullptr) {
        parent->addChild(node);
    } else {
        tree.addTopLevelItem(node);
    }
    return node;
}

void FetchIcons(c_treeState& state)
{
    // Icons are made on first use and kept in the state, so later nodes share them.
    if (state.closedIcon.isNull()) {
        state.closedIcon = FolderIcon(false);
    }
    if (state.openIcon.isNull()) {
        state.openIcon = FolderIcon(true);
    }
    if (state.nifIcon.isNull()) {
        state.nifIcon = NifFileIcon();
    }
}

// First child, else next sibling, else the next sibling of the nearest ancestor that has one.
QTreeWidgetItem* NextDepthFirst(QTreeWidget& tree, QTreeWidgetItem* node)
{
    if (node->childCount() > 0) {
        return node->child(0);
    }
    // Climbs until some level has a later sibling; running out of ancestors means that the whole
    // tree has been visited.
    for (QTreeWidgetItem* at = node; at != nullptr; at = at->parent()) {
        QTreeWidgetItem* parent = at->parent();
        const int index = parent != nullptr ? parent->indexOfChild(at) : tree.indexOfTopLevelItem(at);
        const int count = parent != nullptr ? parent->childCount() : tree.topLevelItemCount();
        if (index + 1 < count) {
            return parent != nullptr ? parent->child(index + 1) : tree.topLevelItem(index + 1);
        }
    }
    return nullptr;
}

// The folders of a path below its root (the file system's, or a drive).
std::vector<std::string> SplitFolders(const std::string& path)
{
    std::vector<std::string> parts;
    // "/games//Data/" gives "games" and "Data": the empty part between the two separators is
    // skipped. At the end of the path, end is held to path.size(), so start moves one past it and
    // the loop stops.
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

// Folders and archives carry a leading blank in their labels while the children are
// sorted, which puts them before the NIF files; the blanks go afterwards.
void SortChildren(QTreeWidgetItem* node)
{
    QList<QTreeWidgetItem*> children = node->takeChildren();
    // Names that differ only in case compare equal and keep the order in which they were listed.
    std::stable_sort(children.begin(), children.end(), [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return QString::compare(a->text(0), b->text(0), Qt::CaseInsensitive) < 0;
    });
    node->addChildren(children);
    for (QTreeWidgetItem* child : children) {
        QString label = child->text(0);
        // After sorting, the labels with a blank are in front, so the first one without ends the
        // work.
        if (!label.startsWith(QLatin1Char(' '))) {
            break;
        }
        child->setText(0, label.mid(1));
    }
}

void ListArchiveChildren(c_treeState& state, QTreeWidgetItem* node, const std::string& path)
{
    // NextChildName takes no path and goes on with the listing that FirstChildName began.
    // childIsFolder belongs to the name just returned, so it is read before the next step.
    for (const std::string* name = FirstChildName(path); name != nullptr; name = NextChildName()) {
        KeepWaiting();
        if (childIsFolder != 0) {
            InsertNode(*state.tree, node, QLatin1Char(' ') + FromWindows1252(*name), *name, state.closedIcon, true);
        } else {
            InsertNode(*state.tree, node, FromWindows1252(*name), *name, state.nifIcon, false);
        }
    }
}

void ListFolderChildren(c_treeState& state, QTreeWidgetItem* node, const std::string& path)
{
    std::error_code error;
    // Errors arrive in the error code instead of as exceptions; a failure part-way ends the loop
    // and keeps the nodes already added.
    for (fs::directory_iterator it(PathFromUtf8(WithSeparator(path)), error), end; !error && it != end; it.increment(error)) {
        KeepWaiting();
        const std::string name = Utf8FromPath(it->path().filename());
        const std::string child = WithSeparator(path) + name;
        std::error_code kindError;
        const bool folder = it->is_directory(kindError);
        if (folder || EndsWithNoCase(name, ".bsa")) {
            if (!state.filterPath.empty()) {
                const std::string under = child + kPathSeparator;
                // Comparing over the shorter length lets through both the folders leading to the
                // filter path and everything below it. With "/games/Data/" as filter, "/games/"
                // agrees over 7 characters and "/games/Data/meshes/" over 12, while "/games/Docs/"
                // differs. The closing separators keep "/games/Data2/" out. Loose NIF files are
                // not filtered.
                const std::size_t n = std::min(state.filterPath.size(), under.size());
                if (!EqualNoCase(std::string_view(state.filterPath).substr(0, n), std::string_view(under).substr(0, n))) {
                    continue;
                }
            }
            // Searching a folder can mean walking all that lies below it, so this comes after the
            // cheap filter test.
            if (folder && c_appState.DateiFlag == 1 && !FolderHasNif(child)) {
                continue;
            }
            // The blank in front is the mark SortChildren uses to put folders and archives first;
            // the node's stored name comes from the path and has none.
            AddChildNode(node, state, child, ' ' + name);
        } else if (EndsWithNoCase(name, ".nif")) {
            AddChildNode(node, state, child, name);
        }
    }
}

}  // namespace

std::string GetNodePath(const QTreeWidgetItem* node)
{
    // Collected from the node upwards, then read backwards to start at the root.
    std::vector<const QTreeWidgetItem*> chain;
    for (const QTreeWidgetItem* at = node; at != nullptr; at = at->parent()) {
        chain.push_back(at);
    }
    std::string path;
    char separator = kPathSeparator;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const std::string name = NodeName(*it);
        // A root's name already ends in a separator, which must not be doubled.
        if (!path.empty() && path.back() != separator) {
            path += separator;
        }
        path += name;
        // Below an archive the names are joined with backslashes. On Linux this gives
        // "/games/Data/Oblivion - Meshes:bsa\meshes\clutter\plate.nif".
        if (EndsWithNoCase(name, ":bsa")) {
            separator = '\\';
        }
    }
    // The root "/" stays whole. A longer root loses its final separator, which ListFolderChildren
    // puts back.
    if (path.size() > 1 && path.back() == separator) {
        path.pop_back();
    }
    return path;
}

QTreeWidgetItem* AddDriveNode(c_treeState& state, const std::string& rootPath)
{
    if (state.tree == nullptr) {
        return nullptr;
    }
    // The stored name must keep its trailing separator, since SelectPath recognises a root node by
    // it.
    return InsertNode(*state.tree, nullptr, FromCoreText(rootPath), rootPath, DriveIcon(), HasAnyEntry(rootPath));
}

QTreeWidgetItem* AddChildNode(QTreeWidgetItem* parent, c_treeState& state, const std::string& path, const std::string& label)
{
    if (state.tree == nullptr) {
        return nullptr;
    }
    FetchIcons(state);
    std::error_code error;
    const fs::file_status status = fs::status(PathFromUtf8(path), error);
    // A path whose kind cannot be read counts as a folder.
    const bool folder = error || fs::is_directory(status);
    // Without a separator find_last_of gives npos, and adding 1 wraps to 0, so the whole path is
    // taken.
    std::string name = path.substr(path.find_last_of(kPathSeparators) + 1);
    std::string shown = label;
    QIcon icon = folder ? state.closedIcon : state.nifIcon;
    bool expandable = folder && HasAnyEntry(path);
    if (!folder && EndsWithNoCase(label, ".bsa")) {
        icon = state.closedIcon;
        expandable = true;
        shown = ArchiveForm(label);
        name = ArchiveForm(name);
        // With this flag set the archive is read here, while its parent is being listed; otherwise
        // ExpandNode reads it when it is opened.
        if (c_appState.DateiFlag == 1 && ReadArchiveNifs(ArchiveForm(path)) == 0) {
            return parent;
        }
    }
    return InsertNode(*state.tree, parent, FromCoreText(shown), name, icon, expandable);
}

void ExpandNode(c_treeState& state, QTreeWidgetItem* node)
{
    if (state.tree == nullptr) {
        return;
    }
    KeepWaiting();
    FetchIcons(state);
    // Deletes the old children with all that hangs below them; pointers to any of them are invalid
    // from here on.
    qDeleteAll(node->takeChildren());
    const std::string path = GetNodePath(node);
    // An archive must have been read before its children can be listed. With the flag at 1
    // AddChildNode has done that.
    if (c_appState.DateiFlag == 0 && IsArchivePath(path)) {
        ReadArchiveNifs(path);
    }
    if (IsInArchivePath(path)) {
        ListArchiveChildren(state, node, path);
    } else {
        ListFolderChildren(state, node, path);
    }
    SortChildren(node);
    RestoreArrowCursor();
}

void UpdateFolderIcon(c_treeState& state, QTreeWidgetItem* node)
{
    // Root nodes keep their drive icon, and NIF files and empty folders, which have no arrow, keep
    // theirs.
    if (state.tree == nullptr || node->parent() == nullptr || node->childIndicatorPolicy() != QTreeWidgetItem::ShowIndicator) {
        return;
    }
    node->setIcon(0, node->isExpanded() ? state.openIcon : state.closedIcon);
}

void SelectPath(c_treeState& state, const std::string& path, bool expandLast)
{
    // A call that arrives while another walk is under way is dropped, not queued.
    if (state.tree == nullptr || state.busy) {
        return;
    }
    KeepWaiting();
    state.busy = true;
    const std::vector<std::string> components = SplitFolders(path);
    std::size_t pending = 0;
    bool rootFound = false;
    QTreeWidgetItem* node = state.tree->topLevelItem(0);
    while (node != nullptr && pending < components.size()) {
        KeepWaiting();
        const std::string name = NodeName(node);
        // The root must match the start of the path exactly, including case; the folders below it
        // are compared without regard to ASCII case.
        const bool matches = rootFound ? EqualNoCase(name, components[pending]) : !name.empty() && IsPathSeparator(name.back()) && path.starts_with(name);
        if (!matches) {
            node = NextDepthFirst(*state.tree, node);
            continue;
        }
        if (rootFound) {
            ++pending;
            // Leaves the loop with node still at the last folder instead of its first child. For
            // "/games/Data/" pending reaches 2 at "Data".
            if (pending == components.size()) {
                continue;
            }
        }
        rootFound = true;
        node->setExpanded(true);
        // Read only after expanding, which replaces the children. A folder without children gives
        // null and ends the walk with nothing selected.
        node = node->child(0);
    }
    if (node != nullptr && pending == components.size()) {
        state.currentItem = node;
        if (expandLast) {
            node->setExpanded(true);
            state.tree->scrollToItem(node);
            state.tree->setCurrentItem(node);
        } else {
            state.tree->scrollToItem(node);
        }
    }
    state.busy = false;
    RestoreArrowCursor();
}

bool FolderHasNif(const std::string& folder)
{
    // Goes depth first and stops at the first hit; a folder that cannot be read counts as having
    // no NIF file.
    std::error_code error;
    for (fs::directory_iterator it(PathFromUtf8(WithSeparator(folder)), error), end; !error && it != end; it.increment(error)) {
        std::error_code kindError;
        // Linked folders are not followed, so that a link back up cannot loop.
        if (it->is_directory(kindError) && !it->is_symlink(kindError)) {
            if (FolderHasNif(Utf8FromPath(it->path()))) {
                return true;
            }
        } else if (EndsWithNoCase(Utf8FromPath(it->path().filename()), ".nif")) {
            return true;
        }
    }
    return false;
}

void FillTree(c_treeState& state, const std::string& dataFolder)
{
    if (state.tree == nullptr) {
        return;
    }
    SetStatusWait(Lang("Verzeichnis lesen", "Reading directory"));
    state.tree->clear();
    // clear() has deleted the node this pointed to.
    state.currentItem = nullptr;
    if (dataFolder.empty()) {
        state.filterPath.clear();
        for (const QFileInfo& root : QDir::drives()) {
            AddDriveNode(state, ToCoreText(QDir::toNativeSeparators(root.absoluteFilePath())));
        }
    } else {
        // The root ("/", or a drive such as "C:\\") is the top node.
        std::string folder = dataFolder.substr(0, PathRootLength(dataFolder));
        std::replace_if(folder.begin(), folder.end(), IsPathSeparator, kPathSeparator);
        folder = folder.empty() ? folder : WithSeparator(folder);
        QTreeWidgetItem* parent = folder.empty() ? nullptr : AddDriveNode(state, folder);
        for (const std::string& part : SplitFolders(dataFolder)) {
            folder = WithSeparator(folder) + part;
            parent = AddChildNode(parent, state, folder, part);
        }
        // Must be set before SelectPath: expanding lists each folder on the way afresh, and the
        // filter then leaves out the folders and archives beside it.
        state.filterPath = WithSeparator(dataFolder);
        SelectPath(state, state.filterPath, true);
    }
    RestoreArrowCursor();
}
