#pragma once

#include <chrono>

#include "app/window_system.h"
#include "present/ports.h"

class c_commandTracker;
class c_workSession;

// The window system as the core sees it, carried out through the window's ports: status
// texts, cursors, boxes, dialogs and long work.
class c_windowService final : public c_windowSystem {
public:
    c_windowService(const c_windowPorts& windowPorts, c_workSession& work, c_commandTracker& commands)
        : ports(windowPorts), session(work), tracker(commands)
    {
    }

    void SetStatusText(const std::string& text) override;
    void SetWaitCursor(bool on) override;
    void PeekMessages() override;
    bool AskYesNo(const std::string& text, const std::string& caption) override;
    void ShowErrorBox(const std::string& text, const std::string& caption) override;
    void ShowInfoBox(const std::string& text) override;
    void ShowTextureErrors() override;
    void PostCloseRequest() override;
    void FitListColumns() override;
    void UpdateListHeader() override;
    std::optional<std::string> BrowseForFolder(const std::string& title) override;
    void OpenFolder(const std::string& path) override;
    void RunWork(const std::function<void(c_progress&)>& work) override;

    // The last status text, as shown.
    const std::string& StatusText() const { return statusText; }

private:
    c_windowPorts ports;
    c_workSession& session;
    c_commandTracker& tracker;
    std::string statusText;
    std::chrono::steady_clock::time_point lastPeek;
};
