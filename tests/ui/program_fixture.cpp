#include "tests/ui/program_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <fstream>

#include "app/app_state.h"
#include "app/program_path.h"
#include "browse/archive_listing.h"
#include "tests/writers/sample_game_data.h"
#include "ui/main_app.h"
#include "ui/main_tree.h"
#include "ui/main_frm.h"
#include "ui/qt_dialogs.h"

QStringList ChildLabels(const QTreeWidgetItem* node)
{
    QStringList labels;
    for (int i = 0; i < node->childCount(); ++i) {
        labels << node->child(i)->text(0);
    }
    return labels;
}

// Members are built in the order of their declaration: root comes before the folders made in it,
// and programFolder before settingsFile, which is derived from it.
c_programFixture::c_programFixture()
    : programFolder(root.MakeFolder("program")),
      settingsFile(programFolder + "/quillmere.ini"),
      home("HOME", root.MakeFolder("home")),
      configHome("XDG_CONFIG_HOME", std::nullopt),
      dataHome("XDG_DATA_HOME", std::nullopt),
      winePrefix("WINEPREFIX", std::nullopt),
      tempFolder("TMPDIR", root.MakeFolder("tmp"))
{
    SetProgramPath(programFolder + "/quillmere");
    c_qtDialogs::standIns.question = [this](const std::string& text, const std::string& caption) {
        questions.push_back({text, caption});
        // With answers holding a single false, the first question gets No and the second Yes.
        if (answers.empty()) {
            return true;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    };
    c_qtDialogs::standIns.errorBox = [this](const std::string& text, const std::string& caption) {
        errorBoxes.push_back({text, caption});
    };
    c_qtDialogs::standIns.infoBox = [this](const std::string& text) { infoBoxes.push_back(text); };
    c_qtDialogs::standIns.folderDialog = [this](const std::string& title, const std::string& start) {
        folderDialogTitles.push_back(title);
        folderDialogStarts.push_back(start);
        return folderChoice;
    };
    c_qtDialogs::standIns.saveDialog = [this](const std::string& title, const std::string& suggestion) {
        saveDialogs.push_back({title, suggestion});
        return saveChoice;
    };
    c_qtDialogs::standIns.openFolder = [this](const std::string& path) {
        openedFolders.push_back(path);
        return fileManager;
    };
}

c_programFixture::~c_programFixture()
{
    if (Running()) {
        Stop();
    }
    c_qtDialogs::standIns = {};
    SetProgramPath({});
}

void c_programFixture::Start()
{
    // State and listings are reset before CmainApp is built, so the start-up cannot see what an
    // earlier run left in memory.
    c_appState = c_applicationState{};
    FreeListings();
    program = std::make_unique<CmainApp>();
    program->InitInstance();
    // QApplication::focusWidget depends on the active window, and PressKey relies on it.
    QApplication::setActiveWindow(&Frame());
    // The first idle moment.
    QApplication::processEvents();
}

void c_programFixture::Stop()
{
    Frame().close();
    // Handles the events that closing has queued while the program object still exists. Only then
    // come the shutdown and the release.
    QApplication::processEvents();
    program->ExitInstance(0);
    program.reset();
}

bool c_programFixture::Running() const
{
    return program != nullptr && program->Frame() != nullptr;
}

CmainFrm& c_programFixture::Frame() const
{
    return *program->Frame();
}

CmainView& c_programFixture::View() const
{
    return *Frame().formPane;
}

CmainTree& c_programFixture::Tree() const
{
    return *Frame().treePane;
}

QAction& c_programFixture::Action(int command) const
{
    return *Frame().Action(command);
}

std::string c_programFixture::StatusText() const
{
    return Frame().StatusText().toStdString();
}

void c_programFixture::OpenMenus() const
{
    for (int position = 0; position < 4; ++position) {
        // Emits the signal without opening the menu, so no popup appears that would have to be
        // closed again.
        emit Frame().Menu(position)->aboutToShow();
    }
}

void c_programFixture::PressKey(int key, int modifiers) const
{
    QWidget* target = QApplication::focusWidget();
    // Without a focus, or with the focus in another window, the key goes to the main window
    // itself.
    if (target == nullptr || target->window() != &Frame()) {
        target = &Frame();
    }
    QTest::keyClick(target, static_cast<Qt::Key>(key), static_cast<Qt::KeyboardModifiers>(modifiers));
}

std::string c_programFixture::UseGameData()
{
    root.MakeFolder("games/Other");
    root.MakeFolder("games/Oblivion/Sibling");
    root.WriteFile("games/Oblivion/old.nif", "");
    const std::string data = BuildGameData(root / "games/Oblivion");
    // The folder dialog returns a path without a trailing separator: ".../Data/" becomes
    // ".../Data".
    folderChoice = data.substr(0, data.size() - 1);
    return data;
}

QTreeWidgetItem* c_programFixture::TreeNode(const std::string& path) const
{
    QTreeWidgetItem* node = Tree().topLevelItem(0);
    // Both kinds of slash separate parts and empty parts are dropped, so "/a/b/" gives a and b,
    // searched below the first top-level node.
    const QStringList parts = QString::fromStdString(path).split(QRegularExpression(QStringLiteral("[/\\\\]")), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (node == nullptr) {
            return nullptr;
        }
        // Expanded before the search, so that children listed only on expansion are there to be
        // found.
        node->setExpanded(true);
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < node->childCount() && next == nullptr; ++i) {
            if (node->child(i)->text(0) == part) {
                next = node->child(i);
            }
        }
        node = next;
    }
    return node;
}

void c_programFixture::WhenModalShows(std::function<void(QWidget& modal)> look)
{
    // Long commands let timers run while they work, so the timer waits for the modal.
    auto* poll = new QTimer();
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, look = std::move(look)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            return;
        }
        // Stopped before look runs, so a later tick cannot call it twice. The timer owns this
        // lambda and is deleted later, not in the middle of its own signal.
        poll->stop();
        poll->deleteLater();
        look(*modal);
    });
    poll->start();
}

std::string c_programFixture::SettingsText() const
{
    std::ifstream file(settingsFile);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
