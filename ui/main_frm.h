#pragma once

#include <QMainWindow>
#include <array>
#include <map>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QSplitter;
class CmainTree;
class CmainView;
class c_inspectorPane;
class c_qtWindowSystem;
class c_sharedProgress;
class c_workProgressBar;

// The main window: menu bar, window-wide accelerators, a status bar with one
// stretching field, and a splitter with the data tree left and, right, the form above the
// texture inspector.
class CmainFrm final : public QMainWindow {
    Q_OBJECT
public:
    // Placement and splitter width come from the settings in c_appState.
    CmainFrm();
    ~CmainFrm() override;

    CmainTree* treePane = nullptr;
    CmainView* formPane = nullptr;
    c_inspectorPane* inspectorPane = nullptr;

    void RefreshTree();
    // Menu, check marks, form and header texts in the current language.
    void RelabelUi();
    void SetStatusText(const QString& text);
    QString StatusText() const;

    QAction* Action(int command) const;
    QMenu* Menu(int position) const;
    QSplitter& Splitter() const { return *wndSplitter; }
    QSplitter& RightSplitter() const { return *rightSplitter; }
    // Enables or greys the commands by their rules; done before a menu opens and
    // before an accelerator runs its command.
    void UpdateCommandStates();
    // What an accelerator does: nothing when the command is disabled. True when it ran.
    bool RunCommand(int command);

    // While long work runs: the progress shown with its cancel button, the menus and both
    // panes closed to input. EndWork opens them again.
    void BeginWork();
    void ShowWorkProgress(c_sharedProgress& progress);
    void EndWork();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateMenus();
    void CreateAccelerators();
    void Execute(int command);
    void SetLanguage(int command, int wantedLanguage);
    void ShowInspector(bool shown);
    // Read Nif-File on each file, folder or archive dropped on the list.
    void ReadDropped(const QStringList& paths);
    void StorePlacement();

    std::unique_ptr<c_qtWindowSystem> windowSystem;
    QSplitter* wndSplitter = nullptr;
    QSplitter* rightSplitter = nullptr;
    QLabel* statusField = nullptr;
    c_workProgressBar* workBar = nullptr;
    std::array<QMenu*, 4> menus{};
    std::map<int, QAction*> actions;
};
