#pragma once

#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/fakes/archive_records.h"
#include "tests/fakes/environment.h"
#include "tests/fakes/temp_folder.h"

class CmainApp;
class CmainFrm;
class CmainTree;
class CmainView;
class QAction;
class QTreeWidgetItem;
class QWidget;

// The labels of a tree node's children, in order.
QStringList ChildLabels(const QTreeWidgetItem* node);

// The desktop program in a folder of its own: the program's path, its settings file and
// working Data folder, the home folder (so no installed game is found) and the temporary
// folder all lie in a fresh temporary folder. Questions, the folder dialog and the file
// manager are answered by the fixture and recorded.
class c_programFixture {
public:
    struct c_box {
        std::string text;
        std::string caption;
    };

    c_programFixture();
    ~c_programFixture();
    c_programFixture(const c_programFixture&) = delete;
    c_programFixture& operator=(const c_programFixture&) = delete;

    // Starts the program as a fresh process would: the application state at its
    // construction values, then the whole start-up, up to its first idle moment.
    void Start();
    // Closes the main window as the user would and runs the shutdown.
    void Stop();
    bool Running() const;

    CmainFrm& Frame() const;
    CmainView& View() const;
    CmainTree& Tree() const;
    QAction& Action(int command) const;
    std::string StatusText() const;
    // Re-evaluates the enabling rules, as opening a menu does.
    void OpenMenus() const;
    // A key pressed in the widget that has the focus inside the main window.
    void PressKey(int key, int modifiers = 0) const;

    // Builds the game's Data folder below root/games/Oblivion (beside a few folders that
    // are not on its way) and picks it in the folder dialog of the first start. Returns
    // the Data folder with its trailing separator.
    std::string UseGameData();

    // The tree node of a path (parts inside an archive after its ':bsa' part), expanding
    // the nodes on the way; none when a part is not listed.
    QTreeWidgetItem* TreeNode(const std::string& path) const;

    // Once the next modal dialog or box is up (a command started after this call shows
    // it), look at it; the look should close it.
    static void WhenModalShows(std::function<void(QWidget& modal)> look);

    // Settings file text, empty when there is none.
    std::string SettingsText() const;
    const std::string& SettingsFile() const { return settingsFile; }

    c_tempFolder root;
    std::string programFolder;
    // Answers to the Yes/No questions in turn; Yes once they run out.
    std::deque<bool> answers;
    std::vector<c_box> questions;
    std::vector<c_box> errorBoxes;
    std::vector<std::string> infoBoxes;
    // What the folder dialog returns; nothing is a cancel.
    std::optional<std::string> folderChoice;
    std::vector<std::string> folderDialogTitles;
    std::vector<std::string> folderDialogStarts;
    // What the save dialog returns; nothing is a cancel.
    std::optional<std::string> saveChoice;
    std::vector<c_box> saveDialogs;  // title and suggested file
    std::vector<std::string> openedFolders;
    // Whether the desktop has a file manager that takes folders to open.
    bool fileManager = true;

private:
    std::string settingsFile;
    c_environmentScope home;
    c_environmentScope configHome;
    c_environmentScope dataHome;
    c_environmentScope winePrefix;
    c_environmentScope tempFolder;
    std::unique_ptr<CmainApp> program;
};
