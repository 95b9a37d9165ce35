#pragma once

#include <QTreeWidget>

#include "app/window_system.h"
#include "ui/tree_state.h"

// The data tree pane. A double-click or Return on a node reads its NIF files into the
// list; a double-click does not open or close the node.
class CmainTree final : public QTreeWidget, public c_treeView {
    Q_OBJECT
public:
    explicit CmainTree(QWidget* parent = nullptr);

    c_treeState& State() { return state; }
    std::string GetSelectedPath() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void NodeExpanded(QTreeWidgetItem* node);
    void NodeCollapsed(QTreeWidgetItem* node);
    void ReadNifs();

    c_treeState state;
};
