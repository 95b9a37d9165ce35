#pragma once

#include <memory>

#include <windows.h>

#include "present/main_presenter.h"
#include "present/ports.h"
#include "win/dialogs.h"
#include "win/sources_pane.h"
#include "win/list_form.h"
#include "win/menu_bar.h"
#include "win/split_bar.h"
#include "win/status_area.h"
#include "win/tree_pane.h"
#include "win/ui_metrics.h"
#include "win/window_thread.h"

// The program's one top-level window: menu bar, the tree on the left, the form and the
// inspector on the right, the status bar. It lays the regions out, passes the user's acts
// to the presentation and shows what the presentation tells it; it decides nothing itself.
class c_mainWindow final : public c_framePort {
public:
    // Makes the window (hidden) at the placement the settings hold, and the presentation.
    c_mainWindow();
    ~c_mainWindow() override;
    c_mainWindow(const c_mainWindow&) = delete;
    c_mainWindow& operator=(const c_mainWindow&) = delete;

    // Starts the presentation and handles messages until the window has gone.
    int Run();

    void MenusRelabelled() override;
    void CommandStatesChanged() override;
    void SetStatusText(const std::string& text) override;
    void SetCursor(c_cursor cursor) override;
    void WorkBegun() override;
    void ProgressChanged() override;
    void WorkEnded() override;
    void ShowInspector(bool shown) override;
    void ShowWindow(bool maximized) override;
    void PostClose() override;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateRegions();
    void ApplyMetrics(UINT dpi);
    void Layout();
    bool PreTranslate(MSG& message);
    bool HeldBack(const MSG& message) const;
    bool Notify(const NMHDR& header, LRESULT& result);
    void Command(int id, int code, HWND from);
    void MouseDown(POINT point);
    void MouseMove(POINT point);
    bool SetCursorFor(POINT point);
    void Close();
    c_placement Placement() const;
    void EnableMenus(bool enabled);
    // What the regions hold back is shown once the event being handled has ended, or when
    // a long loop lets paints through, whichever comes first.
    void FlushLater();
    void Flush();

    c_windowThread thread;
    HWND window = nullptr;
    std::unique_ptr<c_uiMetrics> metrics;
    std::unique_ptr<c_menuBar> menuBar;
    std::unique_ptr<c_statusArea> status;
    std::unique_ptr<c_treePane> tree;
    std::unique_ptr<c_listForm> form;
    std::unique_ptr<c_inspectorPane> inspector;
    std::unique_ptr<c_dialogs> dialogs;
    c_splitBar treeBar{true};
    c_splitBar inspectorBar{false};
    int treeWidth = 0;
    // As the user left it, and as the window's height lets it be shown.
    int inspectorHeight = 0;
    int shownInspectorHeight = 0;
    bool inspectorShown = false;
    c_cursor cursor = c_cursor::arrow;
    HWND lastFocus = nullptr;
    bool flushPosted = false;
    // Last, so that it goes first: it may still tell the regions things as it goes.
    std::unique_ptr<c_mainPresenter> presenter;
};
