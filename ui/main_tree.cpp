#include "ui/main_tree.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "browse/nif_list_building.h"
#include "ui/command_scope.h"
#include "ui/data_tree.h"

CmainTree::CmainTree(QWidget* parent) : QTreeWidget(parent)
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
    state.tree = this;

    connect(this, &QTreeWidget::itemExpanded, this, &CmainTree::NodeExpanded);
    connect(this, &QTreeWidget::itemCollapsed, this, &CmainTree::NodeCollapsed);
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) { state.currentItem = current; });
    connect(this, &QTreeWidget::itemDoubleClicked, this, &CmainTree::ReadNifs);
}

std::string CmainTree::GetSelectedPath()
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? std::string() : GetNodePath(selected.first());
}

void CmainTree::NodeExpanded(QTreeWidgetItem* node)
{
    c_commandScope scope;
    state.currentItem = node;
    ExpandNode(state, node);
    UpdateFolderIcon(state, node);
}

void CmainTree::NodeCollapsed(QTreeWidgetItem* node)
{
    state.currentItem = node;
    UpdateFolderIcon(state, node);
}

void CmainTree::ReadNifs()
{
    c_commandScope scope;
    ReadNifFiles();
}

void CmainTree::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        ReadNifs();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}
