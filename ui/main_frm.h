#pragma once

#include <QMainWindow>
#include <QTranslator>
#include <array>
#include <map>
#include <memory>

#include "present/ports.h"

class QAction;
class QLabel;
class QMenu;
class QSplitter;
class CmainTree;
class CmainView;
class c_inspectorPane;
class c_mainPresenter;
class c_qtDialogs;
class c_qtWindowThread;
class c_workProgressBar;

// The main window: menu bar, window-wide accelerators, a status bar with one stretching
// field, and a splitter with the data tree left and, right, the form above the texture
// inspector. It lays them out and hands what the user does to the presentation.
class CmainFrm final : public QMainWindow, public c_framePort {
    Q_OBJECT
public:
    // Placement and splitter width come from the settings in c_appState.
    CmainFrm();
    ~CmainFrm() override;

    CmainTree* treePane = nullptr;
    CmainView* formPane = nullptr;
    c_inspectorPane* inspectorPane = nullptr;

    c_mainPresenter& Presenter() { return *presenter; }
    // Start-up once the window exists; the presentation shows it.
    void Start();

    QAction* Action(int command) const;
    QMenu* Menu(int position) const;
    QSplitter& Splitter() const { return *wndSplitter; }
    QSplitter& RightSplitter() const { return *rightSplitter; }
    QString StatusText() const;
    // What an accelerator does: nothing when the command is disabled or work runs. True
    // when it ran.
    bool RunCommand(int command);

    void MenusRelabelled() override;
    void CommandStatesChanged() override;
    void SetStatusText(const std::string& text) override;
    void SetStatusText(const QString& text);
    void SetCursor(c_cursor cursor) override;
    void WorkBegun() override;
    void ProgressChanged() override;
    void WorkEnded() override;
    void ShowInspector(bool shown) override;
    void ShowWindow(bool maximized) override;
    void PostClose() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateMenus();
    void CreateAccelerators();

    std::unique_ptr<c_qtWindowThread> windowThread;
    std::unique_ptr<c_qtDialogs> dialogs;
    QSplitter* wndSplitter = nullptr;
    QSplitter* rightSplitter = nullptr;
    QLabel* statusField = nullptr;
    c_workProgressBar* workBar = nullptr;
    std::array<QMenu*, 4> menus{};
    std::map<int, QAction*> actions;
    bool cursorOverridden = false;
    QTranslator qtTexts;
    // Made last and gone first: it calls into every region.
    std::unique_ptr<c_mainPresenter> presenter;
};
