#pragma once

#include <string>
#include <vector>

#include "app/chosen_stack.h"
#include "present/command_scope.h"
#include "present/data_tree.h"
#include "present/sources_pane.h"
#include "present/list_presenter.h"
#include "present/menu_table.h"
#include "present/ports.h"
#include "present/window_service.h"
#include "present/work_session.h"

// Where the window is and how it is split, as the window tells it when it closes.
struct c_placement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool maximized = false;
    bool minimized = false;
    int treeWidth = 0;
    int inspectorHeight = 0;  // 0 while the inspector is hidden
};

// Where the keyboard focus is, as far as a key's meaning depends on it.
enum class c_focus { elsewhere, filterBox };

// Reads the user's language and the settings before the window is made; the screen's usable
// area gives the default placement.
void LoadProgramSettings(int screenWidth, int screenHeight);
// Writes the settings once the window has gone.
void SaveProgramSettings();

// Everything the main window decides: what each command does and when it may run, its keys,
// the language, the start-up, long work with its cancel and the held close request. The
// window owns one, made once its regions can take calls; the regions' presenters are here.
class c_mainPresenter {
public:
    explicit c_mainPresenter(const c_windowPorts& windowPorts);
    ~c_mainPresenter();
    c_mainPresenter(const c_mainPresenter&) = delete;
    c_mainPresenter& operator=(const c_mainPresenter&) = delete;

    c_listPresenter& List() { return list; }
    c_dataTree& Tree() { return tree; }
    c_inspectorPresenter& Inspector() { return inspector; }
    const c_workSession& Work() const { return work; }
    // The status text last set, as shown.
    const std::string& StatusText() const { return service.StatusText(); }

    // Start-up once the window exists: working folders, the game folder (the registry, else
    // a question to the user), texts, showing the window and the tree.
    void Start();

    // Whether a command may run now, and whether its menu item carries a check mark.
    bool Enabled(int command) const;
    bool Checked(int command) const;
    // A menu item was chosen.
    void Execute(int command);
    // What a key or another way in does: nothing while work runs or when the command is
    // disabled. True when it ran.
    bool RunCommand(int command);
    // A key of the key table was pressed in the main window; true when it was used. While work
    // runs, Esc cancels it and other keys do nothing; Esc in a filter box holding text clears it,
    // and the box keeps the keys it edits with (Delete, Ctrl+Delete, Ctrl+A).
    bool KeyPressed(c_key key, bool control, c_focus focus);
    // The status bar's Cancel.
    void CancelWork() { work.Cancel(); }
    // The form's Extract button.
    void ExtractClicked();

    // The data tree's events.
    void TreeNodeExpanded(c_nodeId node);
    void TreeNodeCollapsed(c_nodeId node);
    void TreeCurrentChanged(c_nodeId node);
    // A double-click or Return on a node: Read Nif-File.
    void TreeNodeActivated();

    // Whether a drop of these files would be taken, and taking it: each file, folder or
    // archive is read as Read Nif-File reads a tree node.
    bool AcceptsDrop(const std::vector<std::string>& paths) const;
    void Dropped(const std::vector<std::string>& paths);

    // The window is asked to close. False while a command runs: the work is cancelled and the
    // window closed once the command has ended. True: it may close; the placement is kept.
    bool CloseRequested(const c_placement& placement);

    // Menu, check marks, form and header texts in the current language.
    void RelabelUi();

private:
    void SetLanguage(int command, std::int16_t wantedLanguage);
    void ShowInspector(bool shown);
    // Fills the tree anew and reads the chosen Mod Organizer stack, which requests then use.
    c_chosenStack RefreshTree();
    void ShowDataList();
    void ShowAbout();
    void PackWorkingData();
    void Idle();

    c_windowPorts ports;
    c_commandTracker commands;
    c_workSession work;
    c_windowService service;
    c_listPresenter list;
    c_dataTree tree;
    c_inspectorPresenter inspector;
    bool dataNotEmpty = false;
};
