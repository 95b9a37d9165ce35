#pragma once

#include <QIcon>
#include <QTreeWidget>
#include <string>
#include <unordered_map>

#include "present/ports.h"

class c_mainPresenter;

// The data tree pane: shows the presentation's tree model and tells it what the user does.
// A double-click or Return on a node reads its NIF files into the list; a double-click does
// not open or close the node.
class CmainTree final : public QTreeWidget, public c_treePort {
    Q_OBJECT
public:
    explicit CmainTree(QWidget* parent = nullptr);

    void Attach(c_mainPresenter& mainPresenter);
    // The path of the current node, as Read Nif-File reads it.
    std::string GetSelectedPath() const;
    // The icons of folders and archives, open and closed.
    const QIcon& OpenIcon() const { return openIcon; }
    const QIcon& ClosedIcon() const { return closedIcon; }

    void Cleared() override;
    void NodeAdded(c_nodeId node) override;
    void ChildrenReplaced(c_nodeId node) override;
    void IconChanged(c_nodeId node) override;
    void Expand(c_nodeId node) override;
    void SelectNode(c_nodeId node) override;
    void ScrollToNode(c_nodeId node) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTreeWidgetItem* Make(c_nodeId node);
    void Forget(QTreeWidgetItem* item);
    static c_nodeId IdOf(const QTreeWidgetItem* item);
    QIcon Icon(c_nodeId node) const;

    c_mainPresenter* presenter = nullptr;
    std::unordered_map<c_nodeId, QTreeWidgetItem*> items;
    // Fetched once, when the tree is made.
    QIcon driveIcon;
    QIcon openIcon;
    QIcon closedIcon;
    QIcon nifIcon;
};
