#pragma once

#include <QElapsedTimer>
#include <functional>
#include <optional>
#include <string>

#include "app/window_system.h"

class CmainFrm;

// The window system of the desktop program: the core's status texts, cursors, boxes
// and dialogs, shown on the main frame.
class c_qtWindowSystem final : public c_windowSystem {
public:
    explicit c_qtWindowSystem(CmainFrm& mainFrame);
    ~c_qtWindowSystem() override;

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

    // Modal save dialog for an archive, starting with the suggested file; nothing when the
    // user cancels. The name ends in .bsa.
    std::optional<std::string> AskArchiveName(const std::string& title, const std::string& suggestion);

    // Long work is running on its own thread, the window waiting for it.
    bool WorkRunning() const { return runningWork != nullptr; }
    // Asks the running work to stop; it ends as soon as it can.
    void CancelWork();

    // Stand-ins for the modal boxes and the desktop's file manager; a set one is used
    // instead of the real thing, so that tests can answer without a person.
    struct c_standIns {
        std::function<bool(const std::string& text, const std::string& caption)> question;
        std::function<void(const std::string& text, const std::string& caption)> errorBox;
        std::function<void(const std::string& text)> infoBox;
        std::function<std::optional<std::string>(const std::string& title, const std::string& startFolder)> folderDialog;
        std::function<std::optional<std::string>(const std::string& title, const std::string& suggestion)> saveDialog;
        // Whether the desktop took the folder to open.
        std::function<bool(const std::string& path)> openFolder;
    };
    static c_standIns standIns;

private:
    CmainFrm& frame;
    class c_sharedProgress* runningWork = nullptr;
    bool waitCursorShown = false;
    QElapsedTimer sinceLastPeek;
};
