#pragma once

#include <functional>
#include <optional>
#include <string>

class c_progress;

// The window system as the core sees it. The desktop program implements it with Qt,
// the command-line tool with the console, and tests with a recording fake. Everything
// the core shows or asks goes through here, so the core never needs a display.
class c_windowSystem {
public:
    virtual ~c_windowSystem() = default;

    // Text of status-bar pane 0; the pane is repainted at the next peek.
    virtual void SetStatusText(const std::string& text) = 0;
    // Wait cursor on, or back to the arrow.
    virtual void SetWaitCursor(bool on) = 0;
    // Lets pending repaints through without handling any input.
    virtual void PeekMessages() = 0;
    // Modal Yes/No question with the question icon; true only for Yes.
    virtual bool AskYesNo(const std::string& text, const std::string& caption) = 0;
    // Modal box with an OK button only and no icon.
    virtual void ShowErrorBox(const std::string& text, const std::string& caption) = 0;
    // Modal box with the information icon and the system's default caption.
    virtual void ShowInfoBox(const std::string& text) = 0;
    // Modal texture error list with the texts of c_appState.txtrErrors.
    virtual void ShowTextureErrors() = 0;
    // Asks the main window to close once the current command has ended.
    virtual void PostCloseRequest() = 0;
    // The NIF list's columns fitted to header and contents.
    virtual void FitListColumns() = 0;
    // Header texts and sort indicators of the NIF list redrawn from its sort state.
    virtual void UpdateListHeader() = 0;
    // Modal folder dialog with the title; nothing when the user cancels.
    virtual std::optional<std::string> BrowseForFolder(const std::string& title) = 0;
    // Opens a folder in the desktop's file manager; when none takes it, says so in an
    // error box that names the folder.
    virtual void OpenFolder(const std::string& path) = 0;
    // Runs long work and returns when it has ended. The work reports through the progress
    // it is given, from any thread, and stops early when that says it was cancelled; the
    // window meanwhile shows how far it got and offers to cancel.
    virtual void RunWork(const std::function<void(c_progress&)>& work) = 0;
};

// The data tree as the core sees it: the path of the node the user selected.
class c_treeView {
public:
    virtual ~c_treeView() = default;
    // Empty when no node is selected.
    virtual std::string GetSelectedPath() = 0;
};
