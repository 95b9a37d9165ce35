#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "present/main_presenter.h"
#include "present/ports.h"
#include "tests/fakes/port_log.h"

// The data tree for tests: keeps the nodes it shows by their ids, as a window does, reading
// each from the tree model when told it came, and reports the user's acts as a window does.
// A call about an id it does not show, or a node added under an id it still shows, is a
// fault of the presentation and recorded in faults.
class c_fakeTreePort final : public c_treePort {
public:
    struct c_shownNode {
        c_nodeId parent = kNoNode;
        std::string label;
        c_nodeIcon icon = c_nodeIcon::folderClosed;
        bool expandable = false;
        bool expanded = false;
        std::vector<c_nodeId> children;
    };

    explicit c_fakeTreePort(c_portLog& portLog) : log(portLog) {}

    void Attach(c_mainPresenter& mainPresenter) { presenter = &mainPresenter; }

    void Cleared() override
    {
        log.Add("tree.Cleared");
        shown.clear();
        roots.clear();
        selected = kNoNode;
    }

    void NodeAdded(c_nodeId node) override
    {
        log.Add("tree.NodeAdded " + Model().Node(node).label);
        const c_nodeId parent = Model().Node(node).parent;
        if (parent != kNoNode && !Knows(parent, "NodeAdded under")) {
            return;
        }
        Show(node);
        (parent == kNoNode ? roots : shown.at(parent).children).push_back(node);
    }

    void ChildrenReplaced(c_nodeId node) override
    {
        log.Add("tree.ChildrenReplaced " + Model().Node(node).label);
        if (!Knows(node, "ChildrenReplaced")) {
            return;
        }
        for (const c_nodeId child : shown.at(node).children) {
            Forget(child);
        }
        shown.at(node).children.clear();
        for (const c_nodeId child : Model().Node(node).children) {
            Show(child);
            shown.at(node).children.push_back(child);
        }
    }

    void IconChanged(c_nodeId node) override
    {
        if (Knows(node, "IconChanged")) {
            shown.at(node).icon = Model().Node(node).icon;
        }
    }

    void Expand(c_nodeId node) override
    {
        log.Add("tree.Expand " + Model().Node(node).label);
        if (Knows(node, "Expand")) {
            UserExpands(node);
        }
    }

    void SelectNode(c_nodeId node) override
    {
        log.Add("tree.SelectNode " + Model().Node(node).label);
        if (Knows(node, "SelectNode")) {
            UserSelects(node);
        }
    }

    void ScrollToNode(c_nodeId node) override
    {
        if (Knows(node, "ScrollToNode")) {
            scrolledTo = node;
        }
    }

    // The user's acts, reported as a window reports them. Opening a node that is open
    // already changes nothing and is not reported.
    void UserExpands(c_nodeId node)
    {
        if (shown.at(node).expanded) {
            return;
        }
        shown.at(node).expanded = true;
        presenter->TreeNodeExpanded(node);
    }
    void UserCollapses(c_nodeId node)
    {
        if (!shown.at(node).expanded) {
            return;
        }
        shown.at(node).expanded = false;
        presenter->TreeNodeCollapsed(node);
    }
    void UserSelects(c_nodeId node)
    {
        selected = node;
        presenter->TreeCurrentChanged(node);
    }

    // The shown child of a node (a root when node is none) with the label; none when absent.
    c_nodeId Child(c_nodeId node, const std::string& label) const
    {
        for (const c_nodeId child : node == kNoNode ? roots : shown.at(node).children) {
            if (shown.at(child).label == label) {
                return child;
            }
        }
        return kNoNode;
    }

    // The node at the end of labels from a root, opening each on the way as the user does.
    c_nodeId Open(const std::vector<std::string>& labels)
    {
        c_nodeId node = kNoNode;
        for (const std::string& label : labels) {
            if (node != kNoNode) {
                UserExpands(node);
            }
            node = Child(node, label);
            if (node == kNoNode) {
                return kNoNode;
            }
        }
        return node;
    }

    std::vector<std::string> Labels(c_nodeId node) const
    {
        std::vector<std::string> labels;
        for (const c_nodeId child : node == kNoNode ? roots : shown.at(node).children) {
            labels.push_back(shown.at(child).label);
        }
        return labels;
    }

    const c_shownNode& Shown(c_nodeId node) const { return shown.at(node); }
    bool IsShown(c_nodeId node) const { return shown.contains(node); }
    int ShownCount() const { return static_cast<int>(shown.size()); }

    std::vector<c_nodeId> roots;
    c_nodeId selected = kNoNode;
    c_nodeId scrolledTo = kNoNode;
    std::vector<std::string> faults;

private:
    const c_dataTree& Model() const { return presenter->Tree(); }

    bool Knows(c_nodeId node, const std::string& call)
    {
        if (shown.contains(node)) {
            return true;
        }
        faults.push_back(call + " of node " + std::to_string(node) + ", which is not shown");
        return false;
    }

    void Show(c_nodeId node)
    {
        if (shown.contains(node)) {
            faults.push_back("node " + std::to_string(node) + " added while still shown");
        }
        const c_treeNode& model = Model().Node(node);
        shown[node] = {model.parent, model.label, model.icon, model.expandable, false, {}};
    }

    void Forget(c_nodeId node)
    {
        for (const c_nodeId child : shown.at(node).children) {
            Forget(child);
        }
        if (selected == node) {
            selected = kNoNode;
        }
        shown.erase(node);
    }

    c_portLog& log;
    c_mainPresenter* presenter = nullptr;
    std::map<c_nodeId, c_shownNode> shown;
};
