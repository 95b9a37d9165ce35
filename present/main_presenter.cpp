/*
 * Runs the main window: it owns the presenters for the list, the tree and the inspector and turns
 * menu commands, keys, drops and tree events into calls on them. Menu commands and bound keys meet
 * in RunCommand, which refuses while work is running or the command is disabled, and then go on to
 * Execute. Execute and the handlers that read or list files hold a c_commandScope, and
 * CloseRequested puts off closing while a command runs. The settings, and the pointers through
 * which the core reaches these objects, are shared in c_appState.
 */
#include "present/main_presenter.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/app_state.h"
#include "app/file_system.h"
#include "app/game_folder.h"
#include "app/settings.h"
#include "app/status.h"
#include "app/user_folders.h"
#include "app/working_folders.h"
#include "browse/nif_list_building.h"
#include "extract/extract_command.h"
#include "present/display_text.h"
#include "present/mo2_choice.h"
#include "present/pack_flow.h"
#include "present/window_texts.h"
#include "support/name_order.h"
#include "support/path_separator.h"
#include "support/utf8_path.h"

// language is the one in use, Language the one that is stored: 7 or -7 there is taken over, and
// any other value, such as 0, leaves the choice to UserLanguage().
void LoadProgramSettings(int screenWidth, int screenHeight)
{
    LoadSettings(screenWidth, screenHeight);
    // A language chosen in the View menu is kept; else the user's own counts.
    c_appState.language = c_appState.Language == 7 || c_appState.Language == -7 ? static_cast<std::int16_t>(c_appState.Language)
                                                                                   : UserLanguage();
}

void SaveProgramSettings()
{
    SaveSettings();
}

c_mainPresenter::c_mainPresenter(const c_windowPorts& windowPorts)
    : ports(windowPorts), commands(windowPorts.frame), work(windowPorts.thread, windowPorts.frame),
      service(windowPorts, work, commands), list(windowPorts.list, windowPorts.thread), tree(windowPorts.tree),
      inspector(windowPorts.inspector, windowPorts.thread)
{
    // The core reaches the window through these pointers. They refer to members, so they hold just
    // as long as this object lives.
    c_appState.mainFrm = &service;
    c_appState.mainView = &list.List();
    c_appState.mainTree = &tree;
    list.singleEntryChanged = [this] { inspector.Inspect(list.SingleEntry()); };
    list.optionsChanged = [this] { inspector.Reinspect(); };
}

c_mainPresenter::~c_mainPresenter()
{
    // The core must not reach a window that is gone.
    if (c_appState.mainFrm == &service) {
        // Reached just when the pointers are still this object's own; had another presenter
        // registered since, its three pointers would stay.
        c_appState.mainFrm = nullptr;
        c_appState.mainTree = nullptr;
        c_appState.mainView = nullptr;
    }
}

void c_mainPresenter::Start()
{
    // A close request posted on the way (a working folder that cannot be made) is carried
    // out once start-up is complete.
    c_commandScope scope(commands);
    CreateDataFolder();
    CreateTempFolder();
    if (c_appState.OblivionData.empty()) {
        FindGameDataInRegistry();
    }
    if (c_appState.OblivionData.empty()) {
        // Said once before the folder dialog, so that a first start does not greet the user
        // with an unexplained dialog.
        service.ShowInfoBox(WindowText(c_text::gameNotFound));
        BrowseGameData();
    }
    ports.list.FitColumns();
    // Checked after CreateDataFolder has had its chance to make the folder; the message itself
    // waits for the posted Idle().
    dataNotEmpty = !IsFolderEmpty(c_appState.dataPath);
    RelabelUi();
    ports.frame.ShowInspector(c_appState.Inspector != 0);
    ports.frame.ShowWindow(c_appState.IsZoomed != 0);
    RefreshTree();
    ports.thread.Post([this] { Idle(); });
}

void c_mainPresenter::Idle()
{
    if (dataNotEmpty) {
        SetStatus(WindowText(c_text::workingDataNotEmpty));
        dataNotEmpty = false;
    }
}

bool c_mainPresenter::Enabled(int command) const
{
    switch (command) {
    case cmdSelectAll:
    case cmdSelectNothing:
    case cmdDeleteSelected:
    case cmdDeleteAll:
    case cmdExtractTextures:
        return list.List().RowCount() > 0;
    case cmdTextureErrors:
        return !c_appState.txtrErrors.empty();
    default:
        return true;
    }
}

bool c_mainPresenter::Checked(int command) const
{
    switch (command) {
    case cmdNifPreread:
        return c_appState.DateiFlag != 0;
    case cmdGerman:
        return c_appState.language == 7;
    // Any language but 7 counts as English, so exactly one of the two entries is checked.
    case cmdEnglish:
        return c_appState.language != 7;
    case cmdInspector:
        return c_appState.Inspector != 0;
    default:
        return false;
    }
}

bool c_mainPresenter::RunCommand(int command)
{
    if (work.Running() || !Enabled(command)) {
        return false;
    }
    Execute(command);
    return true;
}

// The result tells whether the key was dealt with here. While work runs every key is, though only
// Escape without Ctrl does anything, so no shortcut can start a second command.
bool c_mainPresenter::KeyPressed(c_key key, bool control, c_focus focus)
{
    if (work.Running()) {
        if (key == c_key::escape && !control) {
            work.Cancel();
        }
        return true;
    }
    // Comes before the key bindings, so Escape in the filter box clears an active filter first;
    // with no filter it falls through to them.
    if (key == c_key::escape && !control && focus == c_focus::filterBox && list.Filtering()) {
        ports.list.SetFilterText({});
        list.SetFilter({});
        return true;
    }
    // The filter box edits its text with Delete, Ctrl+Delete and Ctrl+A; the list's rows are
    // not what the user is typing at.
    if (focus == c_focus::filterBox && (key == c_key::del || (key == c_key::a && control))) {
        return false;
    }
    for (const c_keyBinding& binding : KeyBindings()) {
        if (binding.key == key && binding.control == control) {
            // The result is ignored: a bound key counts as handled even when its command is
            // disabled, such as a delete command with an empty list.
            RunCommand(binding.command);
            return true;
        }
    }
    return false;
}

void c_mainPresenter::Execute(int command)
{
    c_commandScope scope(commands);
    switch (command) {
    case cmdNifPreread:
        // The tree is rebuilt because the pre-read decides whether archives without NIF files get
        // a node.
        c_appState.DateiFlag = c_appState.DateiFlag != 0 ? 0 : 1;
        ports.frame.CommandStatesChanged();
        RefreshTree();
        break;
    case cmdRefresh:
        RefreshTree();
        inspector.Forget();
        break;
    case cmdReadNifFiles:
        ReadNifFiles();
        break;
    case cmdGameData:
        BrowseGameData();
        RefreshTree();
        inspector.Forget();
        break;
    case cmdClearAssignment:
        c_appState.OblivionData.clear();
        RefreshTree();
        inspector.Forget();
        break;
    case cmdModOrganizer:
        if (ChooseModOrganizerInstance(ports.dialogs)) {
            const c_chosenStack chosen = RefreshTree();
            inspector.Forget();
            SetStatus(TellChosenStack(chosen));
        }
        break;
    case cmdShowData:
        ShowDataList();
        break;
    case cmdDataExplorer:
        ExploreData();
        break;
    case cmdExtractTextures:
        ExtractTextures();
        break;
    case cmdTextureErrors:
        service.ShowTextureErrors();
        break;
    case cmdPack:
        PackWorkingData();
        break;
    case cmdInspector:
        ShowInspector(c_appState.Inspector == 0);
        break;
    case cmdExit:
        service.PostCloseRequest();
        break;
    case cmdSelectAll:
        list.SelectAllRows();
        break;
    case cmdSelectNothing:
        list.SelectNoRows();
        break;
    case cmdDeleteSelected:
        list.DeleteSelectedRows();
        break;
    case cmdDeleteAll:
        list.DeleteAllRows();
        break;
    case cmdGerman:
        SetLanguage(command, 7);
        break;
    case cmdEnglish:
        SetLanguage(command, -7);
        break;
    case cmdInfo:
        ShowAbout();
        break;
    default:
        break;
    }
}

// This click does not pass through RunCommand, so it makes the running check itself and opens its
// own scope.
void c_mainPresenter::ExtractClicked()
{
    if (work.Running()) {
        return;
    }
    c_commandScope scope(commands);
    ExtractTextures();
}

void c_mainPresenter::SetLanguage(int command, std::int16_t wantedLanguage)
{
    // Choosing the language already shown changes nothing.
    if (Checked(command)) {
        // Still has the frame update its command states, so the menu's check mark agrees with
        // Checked() after the click.
        ports.frame.CommandStatesChanged();
        return;
    }
    // Both are set: language switches the texts at once, Language is what LoadProgramSettings goes
    // by at the next start. They come before RelabelUi, which has the window fetch its texts
    // again.
    c_appState.language = wantedLanguage;
    c_appState.Language = wantedLanguage;
    RelabelUi();
    // The last status text was said in the other language.
    SetStatus({});
}

void c_mainPresenter::RelabelUi()
{
    ports.frame.MenusRelabelled();
    ports.frame.CommandStatesChanged();
    ports.list.Relabel();
    ports.list.CountChanged();
    ports.list.HeaderChanged();
    inspector.Relabel();
}

void c_mainPresenter::ShowInspector(bool shown)
{
    c_appState.Inspector = shown ? 1 : 0;
    ports.frame.CommandStatesChanged();
    ports.frame.ShowInspector(shown);
}

c_chosenStack c_mainPresenter::RefreshTree()
{
    // FillTree rebuilds the whole tree, so the places can only be added after it.
    // c_appState.places is replaced on each refresh, with or without an instance, so it does not
    // keep those of an earlier choice.
    tree.FillTree(c_appState.OblivionData);
    c_chosenStack chosen = ReadChosenStack();
    c_appState.places = chosen.stack.places;
    if (!c_appState.Mo2Instance.empty()) {
        tree.AddPlaces(FormatText(c_text::mo2TreeNode,
                                  {DisplayText(FileNameOf(c_appState.Mo2Instance)), DisplayText(chosen.profile)}),
                       chosen.stack.places);
    }
    return chosen;
}

void c_mainPresenter::TreeNodeExpanded(c_nodeId node)
{
    // Listing a folder or archive may take a while; the scope makes a close request wait until the
    // tree is done.
    c_commandScope scope(commands);
    tree.NodeExpanded(node);
}

void c_mainPresenter::TreeNodeCollapsed(c_nodeId node)
{
    tree.NodeCollapsed(node);
}

void c_mainPresenter::TreeCurrentChanged(c_nodeId node)
{
    tree.CurrentChanged(node);
}

void c_mainPresenter::TreeNodeActivated()
{
    if (work.Running()) {
        return;
    }
    c_commandScope scope(commands);
    ReadNifFiles();
}

bool c_mainPresenter::AcceptsDrop(const std::vector<std::string>& paths) const
{
    return !work.Running() && !paths.empty();
}

void c_mainPresenter::Dropped(const std::vector<std::string>& paths)
{
    if (work.Running()) {
        return;
    }
    c_commandScope scope(commands);
    bool anyRead = false;
    for (const std::string& path : paths) {
        if (const auto treePath = TreePathOfFile(path)) {
            ReadNifFilesOf(*treePath);
            anyRead = true;
        }
    }
    // Only files the tree would not show (no NIF, no archive): nothing to add.
    if (!anyRead) {
        SetStatus(NifListStatusText(0));
    }
}

bool c_mainPresenter::CloseRequested(const c_placement& placement)
{
    // Closing the window while work runs stops the work first.
    work.Cancel();
    // A command may still be on the call stack using this object, so the close is refused now and
    // left to commands to carry out when it is done.
    if (commands.Running()) {
        commands.CloseWhenDone();
        return false;
    }
    c_appState.Splitter = placement.treeWidth;
    if (placement.inspectorHeight > 0) {
        c_appState.InspectorHeight = placement.inspectorHeight;
    }
    c_appState.IsZoomed = placement.maximized ? 1 : 0;
    // A maximized or minimized window does not have its normal size, so the stored rectangle stays
    // as it was and the next start can go back to it.
    if (!placement.maximized && !placement.minimized) {
        c_appState.WindowLeft = placement.left;
        c_appState.WindowTop = placement.top;
        c_appState.WindowWidth = placement.width;
        c_appState.WindowHeight = placement.height;
    }
    return true;
}

void c_mainPresenter::ShowDataList()
{
    // The sub folders of the working Data folder, in the order of the list box, which keeps
    // its items sorted; Enter or a double-click opens one in the file manager.
    std::vector<std::string> names;
    std::error_code error;
    // The error_code overloads do not throw: a folder that cannot be opened leaves the list empty,
    // and a failure on the way ends it with the names found so far.
    for (std::filesystem::directory_iterator it(PathFromUtf8(c_appState.dataPath), error), end; !error && it != end;
         it.increment(error)) {
        std::error_code kindError;
        // A separate code, so an entry whose kind cannot be read is skipped without ending the
        // loop.
        if (it->is_directory(kindError)) {
            names.push_back(Utf8FromPath(it->path().filename()));
        }
    }
    std::sort(names.begin(), names.end(), ComesBeforeInFolder);
    c_textList box;
    box.caption = WindowText(c_text::dataListCaption);
    box.ok = WindowText(c_text::ok);
    box.selectFirst = true;
    for (const std::string& name : names) {
        box.items.push_back(DisplayText(name));
    }
    // Holds its own copy of the names. Items and names share their order, so item 2 opens
    // names[2], in its original bytes and not the converted display text.
    box.open = [names](int item) { ExploreData(names.at(static_cast<std::size_t>(item))); };
    ports.dialogs.ShowTextList(box);
}

void c_mainPresenter::ShowAbout()
{
    ports.dialogs.ShowAbout({WindowText(c_text::infoCaption), WindowText(c_text::programName), WindowText(c_text::infoNumber),
                             WindowText(c_text::infoCopyright), WindowText(c_text::infoText), WindowText(c_text::ok)});
}

// The leading :: picks the free function; the plain name would find this member, which takes no
// arguments.
void c_mainPresenter::PackWorkingData()
{
    ::PackWorkingData(ports.dialogs, service);
}
