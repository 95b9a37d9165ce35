#include "ui/main_app.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "app/app_state.h"
#include "app/file_system.h"
#include "app/game_folder.h"
#include "app/settings.h"
#include "app/status.h"
#include "app/user_folders.h"
#include "app/window_system.h"
#include "app/working_folders.h"
#include "ui/command_scope.h"
#include "ui/commands.h"
#include "ui/data_tree.h"
#include "ui/main_frm.h"
#include "ui/main_tree.h"
#include "ui/main_view.h"

// The program's icon is compiled into the library; its resources are registered by
// hand, from the global namespace, as Qt requires.
static void RegisterResources()
{
    Q_INIT_RESOURCE(quillmere);
}

CmainApp::CmainApp() = default;

CmainApp::~CmainApp() = default;

bool CmainApp::InitInstance()
{
    RegisterResources();
    c_appState.language = UserLanguage();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    LoadSettings(screen.width(), screen.height());
    frame = std::make_unique<CmainFrm>();

    // A close request posted on the way (a working folder that cannot be made) is
    // carried out once start-up is complete.
    c_commandScope scope;
    PrepareMainWindow();
    frame->RelabelUi();
    if (c_appState.IsZoomed != 0) {
        frame->showMaximized();
    } else {
        frame->showNormal();
    }
    frame->repaint();
    FillTree(frame->treePane->State(), c_appState.OblivionData);
    QTimer::singleShot(0, frame.get(), [this] { OnIdle(); });
    return true;
}

void CmainApp::PrepareMainWindow()
{
    CreateDataFolder();
    CreateTempFolder();
    if (c_appState.OblivionData.empty()) {
        FindGameDataInRegistry();
    }
    if (c_appState.OblivionData.empty()) {
        // Said once before the folder dialog, so that a first start does not greet the
        // user with an unexplained dialog.
        c_appState.mainFrm->ShowInfoBox(Lang("Das Spiel Oblivion wurde auf diesem Rechner nicht gefunden.\n"
                                             "Bitte im folgenden Dialog den Ordner 'Data' des Spiels wählen.",
                                             "Oblivion was not found on this computer.\n"
                                             "Please choose the game's 'Data' folder in the following dialog."));
        BrowseGameData();
    }
    frame->Action(cmdNifPreread)->setChecked(c_appState.DateiFlag != 0);
    frame->formPane->PrepareList();
    if (!IsFolderEmpty(c_appState.dataPath)) {
        dataNotEmpty = 1;
        dataNotEmptyText = Lang("Das Arbeits-Verzeichnis enthält Daten.", "The path 'Data' is not empty.");
    }
}

void CmainApp::OnIdle()
{
    if (dataNotEmpty != 0) {
        SetStatus(dataNotEmptyText);
        dataNotEmpty = 0;
        dataNotEmptyText.clear();
    }
}

int CmainApp::ExitInstance(int exitCode)
{
    SaveSettings();
    frame.reset();
    return exitCode;
}
