/*
 * Mirrors the presenter's tree model in a Qt tree widget. Each item stores its node's id, and the
 * items map leads back from id to item, so user signals go out as ids and port calls come in as
 * ids. Items are made one level at a time, by NodeAdded or ChildrenReplaced. The map does not own
 * the items, so it must change together with the widget.
 */
#include "ui/main_tree.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "present/main_presenter.h"
#include "ui/text_convert.h"
#include "ui/tree_icons.h"

namespace {

constexpr int c_idRole = Qt::UserRole;

}  // namespace

CmainTree::CmainTree(QWidget* parent)
    : QTreeWidget(parent), driveIcon(DriveIcon()), openIcon(FolderIcon(true)), closedIcon(FolderIcon(false)),
      nifIcon(NifFileIcon())
{
    setObjectName(QStringLiteral("dataTree"));
    setColumnCount(1);
    header()->hide();
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setExpandsOnDoubleClick(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    // Long names scroll sideways instead of being cut short.
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
}

void CmainTree::Attach(c_mainPresenter& mainPresenter)
{
    presenter = &mainPresenter;
    // Expanding from code emits this signal too, so the presenter also hears of expansions it
    // asked for through Expand.
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { presenter->TreeNodeExpanded(IdOf(item)); });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) { presenter->TreeNodeCollapsed(IdOf(item)); });
    // The current item can become null, for instance when the last item goes; that is reported as
    // kNoNode.
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { presenter->TreeCurrentChanged(item != nullptr ? IdOf(item) : kNoNode); });
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this] { presenter->TreeNodeActivated(); });
}

std::string CmainTree::GetSelectedPath() const
{
    return presenter->Tree().GetSelectedPath();
}

c_nodeId CmainTree::IdOf(const QTreeWidgetItem* item)
{
    return item->data(0, c_idRole).toUInt();
}

QIcon CmainTree::Icon(c_nodeId node) const
{
    switch (presenter->Tree().Node(node).icon) {
    case c_nodeIcon::drive:
        return driveIcon;
    case c_nodeIcon::folderOpen:
        return openIcon;
    case c_nodeIcon::folderClosed:
        return closedIcon;
    case c_nodeIcon::nif:
        return nifIcon;
    }
    return {};
}

// Makes the item without its children and registers it; the caller must place it in the tree.
QTreeWidgetItem* CmainTree::Make(c_nodeId node)
{
    const c_treeNode& shown = presenter->Tree().Node(node);
    auto* item = new QTreeWidgetItem(QStringList{QtText(shown.label)});
    item->setData(0, c_idRole, node);
    item->setIcon(0, Icon(node));
    // The indicator shows even while the item has no children, so a node can be opened before its
    // children are made.
    item->setChildIndicatorPolicy(shown.expandable ? QTreeWidgetItem::ShowIndicator : QTreeWidgetItem::DontShowIndicator);
    items[node] = item;
    return item;
}

// Drops a whole subtree from the map. The ids are read from the items, so this must run before
// they are deleted.
void CmainTree::Forget(QTreeWidgetItem* item)
{
    for (int i = 0; i < item->childCount(); ++i) {
        Forget(item->child(i));
    }
    items.erase(IdOf(item));
}

void CmainTree::Cleared()
{
    clear();
    items.clear();
}

void CmainTree::NodeAdded(c_nodeId node)
{
    QTreeWidgetItem* item = Make(node);
    const c_nodeId parent = presenter->Tree().Node(node).parent;
    if (parent == kNoNode) {
        addTopLevelItem(item);
    } else {
        // The parent must have been added before its child, or at() throws.
        items.at(parent)->addChild(item);
    }
}

void CmainTree::ChildrenReplaced(c_nodeId node)
{
    QTreeWidgetItem* parent = items.at(node);
    // Taking the children passes their ownership here. They are forgotten before the new ones are
    // made, so a reused id cannot lose its new entry.
    const QList<QTreeWidgetItem*> gone = parent->takeChildren();
    for (QTreeWidgetItem* item : gone) {
        Forget(item);
    }
    qDeleteAll(gone);
    QList<QTreeWidgetItem*> children;
    for (const c_nodeId child : presenter->Tree().Node(node).children) {
        children << Make(child);
    }
    parent->addChildren(children);
}

void CmainTree::IconChanged(c_nodeId node)
{
    items.at(node)->setIcon(0, Icon(node));
}

void CmainTree::Expand(c_nodeId node)
{
    items.at(node)->setExpanded(true);
}

void CmainTree::SelectNode(c_nodeId node)
{
    scrollToItem(items.at(node));
    // Making the item current reports back to the presenter through currentItemChanged;
    // ScrollToNode leaves the current item alone.
    setCurrentItem(items.at(node));
}

void CmainTree::ScrollToNode(c_nodeId node)
{
    scrollToItem(items.at(node));
}

void CmainTree::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        presenter->TreeNodeActivated();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}
