#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the presentation asks of a window, one port per region. The Qt window on Linux and
// the Win32 window on Windows implement them; tests implement them with fakes. The ports
// only show and ask: every rule lives in the presentation, which the window calls back for
// texts, rows, nodes and states when a port says they changed. Texts are UTF-8.
//
// Threading: the presentation and the ports run on the window's thread. A worker thread
// calls only its progress object and c_windowThreadPort::Post, nothing else.

// Runs things on the window's thread and keeps the window alive while work runs.
class c_windowThreadPort {
public:
    virtual ~c_windowThreadPort() = default;
    // Runs the task on the window's thread as soon as it handles its events; any thread may
    // call this, and a waiting RunEventsUntil wakes up for it.
    virtual void Post(std::function<void()> task) = 0;
    // Handles the window's events (input included) until finished() holds, calling tick about
    // ten times a second meanwhile. finished() is asked after every posted task and tick.
    virtual void RunEventsUntil(const std::function<bool()>& finished, const std::function<void()>& tick) = 0;
    // Lets pending repaints through without handling any input.
    virtual void ProcessPaints() = 0;
};

enum class c_cursor { arrow, wait, busy };

// The main window: menu bar, status bar with its progress part, and the splitters.
class c_framePort {
public:
    virtual ~c_framePort() = default;
    // Menu titles and item texts are read again (the language changed).
    virtual void MenusRelabelled() = 0;
    // Enabled states and check marks of the commands are read again.
    virtual void CommandStatesChanged() = 0;
    virtual void SetStatusText(const std::string& text) = 0;
    virtual void SetCursor(c_cursor cursor) = 0;
    // Long work has begun: menus and panes take no input, the progress part with its cancel
    // button shows. ProgressChanged asks the window to read the progress again.
    virtual void WorkBegun() = 0;
    virtual void ProgressChanged() = 0;
    virtual void WorkEnded() = 0;
    virtual void ShowInspector(bool shown) = 0;
    // Shows the window for the first time, maximised or at its placement.
    virtual void ShowWindow(bool maximized) = 0;
    // Closes the window once the event being handled has ended. Tasks posted to a window
    // that is gone are dropped.
    virtual void PostClose() = 0;
};

// The form: filter box and row count, the NIF list, the option and grouping check boxes
// and the Extract button.
class c_listPort {
public:
    virtual ~c_listPort() = default;
    // Header, placeholder, check box, group and button texts are read again.
    virtual void Relabel() = 0;
    // Every shown row and its selection mark is read again (sorted, deleted, filtered).
    virtual void RowsReset() = 0;
    // One row was added on top of the list (row 0 of the core list); shown: it is on top of
    // the shown rows too, else the filter hides it. Columns fit every row, shown or not.
    virtual void RowAdded(bool shown) = 0;
    // The selection marks of the shown rows are read again.
    virtual void SelectionChanged() = 0;
    // Sort indicator and header texts are read again.
    virtual void HeaderChanged() = 0;
    virtual void CountChanged() = 0;
    // Each column as wide as its header and its widest text, the last at least to the edge.
    virtual void FitColumns() = 0;
    virtual void FocusList() = 0;
    virtual void ScrollToRow(int shownRow) = 0;
    // The check boxes' states are read again.
    virtual void OptionsChanged() = 0;
    virtual void SetFilterText(const std::string& text) = 0;
};

using c_nodeId = std::uint32_t;
inline constexpr c_nodeId kNoNode = 0;

// The data tree. Nodes are the presentation's; the window shows them by their ids.
class c_treePort {
public:
    virtual ~c_treePort() = default;
    // Every node is gone.
    virtual void Cleared() = 0;
    // A node was added as the last child of its parent (or the last root); its label, icon
    // and whether it can be expanded are read from the tree model.
    virtual void NodeAdded(c_nodeId node) = 0;
    // The node's children were listed afresh: the shown ones go and the model's are added in
    // order.
    virtual void ChildrenReplaced(c_nodeId node) = 0;
    virtual void IconChanged(c_nodeId node) = 0;
    // Opens the node; the window reports it through NodeExpanded as if the user had.
    virtual void Expand(c_nodeId node) = 0;
    // Makes the node the current and selected one, scrolled into view.
    virtual void SelectNode(c_nodeId node) = 0;
    virtual void ScrollToNode(c_nodeId node) = 0;
};

// The texture inspector below the list.
class c_inspectorPort {
public:
    virtual ~c_inspectorPort() = default;
    // Column headers are read again.
    virtual void Relabel() = 0;
    // Title and rows are read again.
    virtual void Changed() = 0;
    // The preview of one row is read again.
    virtual void PreviewChanged(int row) = 0;
};

// A question with Yes and No buttons and the question icon.
struct c_question {
    std::string text;
    std::string caption;
    std::string yes;
    std::string no;
};

enum class c_messageKind { plain, information };

// A box with an OK button only.
struct c_message {
    std::string text;
    std::string caption;  // empty: the system's default caption
    c_messageKind kind = c_messageKind::plain;
};

struct c_saveQuestion {
    std::string title;
    std::string suggestion;  // the file the dialog starts with
    std::string filterLabel;
    std::string extension;  // without the dot; added when the name given has none
};

// A modal box with a list of texts above an OK button.
struct c_textList {
    std::string caption;
    std::vector<std::string> items;
    std::string ok;
    // Whether the first item is selected and the list focused when it opens.
    bool selectFirst = false;
    // Called with an item's index for Enter or a double-click on it; the box stays open.
    // None: Enter presses OK.
    std::function<void(int item)> open;
};

// A modal choice of one item of a list, with OK and Cancel.
struct c_choice {
    std::string caption;
    std::string prompt;
    std::vector<std::string> items;
    int selected = 0;  // the item chosen when the box opens
};

struct c_aboutBox {
    std::string caption;
    std::string name;
    std::string number;
    std::string copyright;
    std::string text;
    std::string ok;
};

// Modal boxes and dialogs, and the desktop's file manager.
class c_dialogPort {
public:
    virtual ~c_dialogPort() = default;
    // True only for Yes.
    virtual bool AskYesNo(const c_question& question) = 0;
    virtual void ShowMessage(const c_message& message) = 0;
    // Nothing when the user cancels.
    virtual std::optional<std::string> ChooseFolder(const std::string& title, const std::string& startFolder) = 0;
    virtual std::optional<std::string> ChooseSaveFile(const c_saveQuestion& question) = 0;
    virtual void ShowTextList(const c_textList& list) = 0;
    virtual void ShowAbout(const c_aboutBox& box) = 0;
    // The index of the item chosen; nothing when the user cancels.
    virtual std::optional<int> ChooseItem(const c_choice& choice) = 0;
    // Whether the desktop's file manager took the folder.
    virtual bool OpenFolder(const std::string& path) = 0;
};

// All ports of one window.
struct c_windowPorts {
    c_windowThreadPort& thread;
    c_framePort& frame;
    c_listPort& list;
    c_treePort& tree;
    c_inspectorPort& inspector;
    c_dialogPort& dialogs;
};
