#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTest>

#include "app/app_state.h"
#include "tests/ui/program_fixture.h"
#include "tests/ui/test_platform.h"
#include "present/commands.h"
#include "ui/main_frm.h"
#include "ui/main_tree.h"
#include "ui/main_view.h"
#include "ui/qt_dialogs.h"

namespace {

// The cast is not checked at run time, so control must be the id of a check box.
bool Checked(const c_programFixture& program, int control)
{
    return static_cast<QCheckBox*>(program.View().Control(control))->isChecked();
}

// Sends a real mouse click instead of calling setChecked, so the control's own click handling runs
// and the flags in c_appState follow the box.
void Click(const c_programFixture& program, int control)
{
    QTest::mouseClick(program.View().Control(control), Qt::LeftButton);
}

// Rows go in at the top, so the last one added becomes row 0: with a count of 3 the list reads n2,
// n1, n0. The paths are mere text; no files are made for them here.
void AddRows(const c_programFixture& program, int count)
{
    for (int i = 0; i < count; ++i) {
        program.View().List().InsertTop("n" + std::to_string(i), "/d/n" + std::to_string(i) + ".nif");
    }
}

}  // namespace

// Qt Test runs the private slots in the order they are declared. The class holds no members, so a
// test can't lean on a window left by the one before it. A failed QCOMPARE or QVERIFY returns from
// its slot at once, and the later steps, a Stop included, are then skipped.
class FrameTest : public QObject {
    Q_OBJECT
private slots:
    void FirstStartWithoutSettingsOpensCentredWithDefaults()
    {
        c_programFixture program;
        std::size_t messagesBeforeDialog = 0;
        const auto dialog = c_qtDialogs::standIns.folderDialog;
        // The number of messages is taken at the moment the dialog opens, which proves the order:
        // 1 means the message came first, 0 would mean the dialog did.
        c_qtDialogs::standIns.folderDialog = [&](const std::string& title, const std::string& start) {
            messagesBeforeDialog = program.infoBoxes.size();
            return dialog(title, start);
        };
        program.Start();
        // Centring gives the position checked below: (1920 - 800) / 2 = 560 across and (1050 -
        // 640) / 2 = 205 down.
        CmainFrm& frame = program.Frame();
        // A 1920 by 1050 screen: 800 by 640, centred; the tree 360 pixels wide.
        QCOMPARE(frame.pos(), QPoint(560, 205));
        QCOMPARE(frame.size(), QSize(800, 640));
        QCOMPARE(frame.Splitter().sizes().value(0), 360);
        QCOMPARE(frame.windowTitle(), QStringLiteral("Quillmere"));
        QVERIFY(!frame.isMaximized());
        // RestartKeepsCheckBoxesPlacementAndSplitter clicks the boxes from these starting values,
        // so a changed default turns its expected results around as well.
        QVERIFY(Checked(program, CmainView::ctlTexture));
        QVERIFY(!Checked(program, CmainView::ctlNormalMap));
        QVERIFY(!Checked(program, CmainView::ctlGlowMap));
        QVERIFY(Checked(program, CmainView::ctlNifName));
        QVERIFY(!Checked(program, CmainView::ctlTextures));
        QVERIFY(!Checked(program, CmainView::ctlMeshes));
        QVERIFY(!program.Action(cmdNifPreread).isChecked());
        // No game found: one message, then the folder dialog in the home folder; cancelled,
        // the program runs on without a game.
        QCOMPARE(program.infoBoxes, std::vector<std::string>{"Oblivion was not found on this computer.\n"
                                                             "Please choose the game's 'Data' folder in the following dialog."});
        QCOMPARE(program.folderDialogTitles, std::vector<std::string>{"Path for Oblivion Data"});
        QCOMPARE(program.folderDialogStarts, std::vector<std::string>{program.root / "home"});
        QCOMPARE(messagesBeforeDialog, std::size_t{1});
        // Cancelling the dialog leaves the game folder empty, while the working folder dataPath is
        // set all the same, inside the program's folder and with a closing slash.
        QVERIFY(c_appState.OblivionData.empty());
        QCOMPARE(c_appState.dataPath, program.programFolder + "/Data/");
        // The fresh working Data folder is empty, so there is no notice.
        QCOMPARE(program.StatusText(), std::string("Reading directory"));
        // The settings are read only after Stop, so that what is saved on closing is already in
        // the text.
        program.Stop();
        QVERIFY(program.SettingsText().find("WindowWidth=800") != std::string::npos);
    }

    void NotEmptyNoticeShowsOnceInTheStatusBar()
    {
        c_programFixture program;
        // Even an empty sub folder makes 'Data' count as not empty. It has to exist before Start,
        // since the notice is given during start-up.
        program.root.MakeFolder("program/Data/empty sub folder");
        program.Start();
        QCOMPARE(program.StatusText(), std::string("The path 'Data' is not empty."));
        QVERIFY(program.errorBoxes.empty());
        // Another text replaces the notice and the waiting events are then run; a notice that was
        // queued a second time would overwrite "other" and be caught.
        program.Frame().SetStatusText(QStringLiteral("other"));
        QApplication::processEvents();
        QCOMPARE(program.StatusText(), std::string("other"));
    }

    void FileInTheWayOfTheDataFolderEndsTheProgramAfterStartUp()
    {
        c_programFixture program;
        // A plain file with the name 'Data' makes creating the folder fail whatever rights the
        // user running the test has.
        program.root.WriteFile("program/Data", "a file, not a folder");
        program.Start();
        QCOMPARE(program.errorBoxes.size(), std::size_t{1});
        QCOMPARE(program.errorBoxes[0].text, std::string("Cannot create the path 'Data'. The program stopped."));
        QCOMPARE(program.errorBoxes[0].caption, std::string("Error"));
        // Start-up ran to its end (the tree is filled), then the close request was carried out.
        QCOMPARE(program.Tree().topLevelItemCount(), 1);
        // The close is carried out by the event loop some time after Start returns, so the check
        // is repeated until it holds or times out.
        QTRY_VERIFY(!program.Frame().isVisible());
        // The window has already closed by itself at this point; the width found in the settings
        // shows that this way out saves the placement too.
        program.Stop();
        QVERIFY(program.SettingsText().find("WindowWidth=800") != std::string::npos);
    }

    void RestartKeepsCheckBoxesPlacementAndSplitter()
    {
        c_programFixture program;
        program.Start();
        // Each click flips a box from its default: Texture goes off, Normal Map and Meshes go on.
        // Nif Name is left alone, so the second run also shows that an untouched box keeps its
        // state.
        Click(program, CmainView::ctlTexture);
        Click(program, CmainView::ctlNormalMap);
        Click(program, CmainView::ctlMeshes);
        // The flags change with the click itself, before anything is saved.
        QCOMPARE(c_appState.FlagTxtr, 0);
        QCOMPARE(c_appState.FlagNMap, 1);
        program.Action(cmdNifPreread).trigger();
        program.Frame().move(100, 50);
        program.Frame().resize(900, 700);
        // The splitter is set after the resize, because resizing the window shares the width out
        // again and would move the 250. That value differs from the default of 360, so a second
        // run that ignored the settings would fail.
        program.Frame().Splitter().setSizes({250, 650});
        program.Stop();

        program.Start();
        QVERIFY(!Checked(program, CmainView::ctlTexture));
        QVERIFY(Checked(program, CmainView::ctlNormalMap));
        QVERIFY(Checked(program, CmainView::ctlMeshes));
        QVERIFY(Checked(program, CmainView::ctlNifName));
        QVERIFY(program.Action(cmdNifPreread).isChecked());
        QCOMPARE(program.Frame().pos(), QPoint(100, 50));
        QCOMPARE(program.Frame().size(), QSize(900, 700));
        QCOMPARE(program.Frame().Splitter().sizes().value(0), 250);
    }

    // Three runs are needed: the first saves a normal placement, the second closes maximised, and
    // the third opens maximised and goes back to the placement of the first.
    void ClosingMaximisedKeepsTheLastNormalPlacement()
    {
        c_programFixture program;
        program.Start();
        program.Frame().move(120, 70);
        program.Frame().resize(700, 500);
        program.Stop();

        // Moved and then maximised: the close stores only that it was maximised.
        program.Start();
        // Gives the window a newer normal position than the saved one. If the close stored it,
        // WindowLeft would be 300 afterwards and not 120.
        program.Frame().move(300, 300);
        program.Frame().showMaximized();
        // The window system may report the new state late, so the test waits for it; closing too
        // early would save a normal window.
        QTRY_VERIFY(program.Frame().isMaximized());
        program.Stop();
        QCOMPARE(c_appState.IsZoomed, 1);
        QCOMPARE(c_appState.WindowLeft, 120);
        QCOMPARE(c_appState.WindowTop, 70);

        program.Start();
        QVERIFY(program.Frame().isMaximized());
        // Leaving the maximised state falls back on the normal geometry, so this shows that the
        // start applied the saved placement before maximising, not just the maximised mark.
        program.Frame().showNormal();
        QTRY_COMPARE(program.Frame().pos(), QPoint(120, 70));
        QCOMPARE(program.Frame().size(), QSize(700, 500));
        // A close in the normal state clears the maximised mark and stores the position and size
        // again.
        program.Stop();
        QCOMPARE(c_appState.IsZoomed, 0);
        QCOMPARE(c_appState.WindowWidth, 700);
        QCOMPARE(c_appState.WindowHeight, 500);
    }

    void EscClosesAtOnceAndSavesThePlacement()
    {
        c_programFixture program;
        program.Start();
        program.Frame().move(30, 40);
        // With the focus in the tree, the key has to work for the window as a whole and not only
        // for the widget that would handle it.
        program.Tree().setFocus();
        program.PressKey(Qt::Key_Escape);
        QTRY_VERIFY(!program.Frame().isVisible());
        QVERIFY(program.questions.empty());
        // Read before Stop is called, so the value comes from the close that Esc started.
        QCOMPARE(c_appState.WindowLeft, 30);
        program.Stop();
        QVERIFY(program.SettingsText().find("WindowTop=40") != std::string::npos);
    }

    void LanguageSwitchRelabelsEverythingAndKeepsThePrereadMark()
    {
        c_programFixture program;
        program.Start();
        CmainFrm& frame = program.Frame();
        QCOMPARE(frame.Menu(0)->title(), QStringLiteral("&File"));
        // The mark is off by default, so this turns it on. A language switch that set up the
        // action afresh would lose it, which the later isChecked lines would catch.
        program.Action(cmdNifPreread).trigger();
        QVERIFY(program.Action(cmdNifPreread).isChecked());

        program.Action(cmdGerman).trigger();
        // c_appState.language holds 7 while German is shown and -7 for English, as the end of this
        // test checks.
        QCOMPARE(c_appState.language, 7);
        // Qt menus show the part after the tab as the shortcut at the right, yet it belongs to the
        // action's text and is compared with it.
        const std::vector<std::pair<int, QString>> german = {
            {cmdNifPreread, "&Nif-Datei Vorlauf"},      {cmdRefresh, "&Aktualisieren\tF5"},
            {cmdReadNifFiles, "&Nif-Datei Einlesen\tF6"}, {cmdExit, "&Beenden\tEsc"},
            {cmdSelectAll, "Alles &markieren\tStrg-A"}, {cmdDeleteSelected, "Mark. Zeilen löschen\tDel"},
            {cmdEnglish, "&Englisch"},                  {cmdInfo, "&Info..."},
        };
        for (const auto& [command, text] : german) {
            QCOMPARE(program.Action(command).text(), text);
        }
        QCOMPARE(frame.Menu(0)->title(), QStringLiteral("&Datei"));
        QCOMPARE(frame.Menu(1)->title(), QStringLiteral("&Bearbeiten"));
        QCOMPARE(frame.Menu(2)->title(), QStringLiteral("&Ansicht"));
        QCOMPARE(frame.Menu(3)->title(), QStringLiteral("&Hilfe"));
        QVERIFY(program.Action(cmdNifPreread).isChecked());
        // The two languages exclude each other: choosing one must also take the mark off the
        // other.
        QVERIFY(program.Action(cmdGerman).isChecked());
        QVERIFY(!program.Action(cmdEnglish).isChecked());
        QCOMPARE(static_cast<QCheckBox*>(program.View().Control(CmainView::ctlTexture))->text(), QStringLiteral("Textur"));
        QCOMPARE(static_cast<QPushButton*>(program.View().Control(CmainView::ctlExtract))->text(), QStringLiteral("Extrahieren"));
        // This reference and frame are used again after the next switch, so the test counts on the
        // widgets being relabelled in place and not replaced.
        QTableView& list = program.View().ListControl();
        QCOMPARE(list.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Pfad"));

        program.Action(cmdEnglish).trigger();
        QCOMPARE(frame.Menu(0)->title(), QStringLiteral("&File"));
        QCOMPARE(program.Action(cmdNifPreread).text(), QStringLiteral("&Nif-File Preread"));
        QCOMPARE(program.Action(cmdExit).text(), QStringLiteral("&Exit\tEsc"));
        QCOMPARE(program.Action(cmdDeleteAll).text(), QStringLiteral("Delete all lines\tStrg-Del"));
        QVERIFY(program.Action(cmdNifPreread).isChecked());
        QCOMPARE(list.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Path"));
        QCOMPARE(list.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nif Name"));
        QCOMPARE(static_cast<QCheckBox*>(program.View().Control(CmainView::ctlTexture))->text(), QStringLiteral("Texture"));
        QCOMPARE(static_cast<QCheckBox*>(program.View().Control(CmainView::ctlNormalMap))->text(), QStringLiteral("Normal Map"));

        // The language already shown: nothing changes, its mark stays.
        program.Action(cmdEnglish).trigger();
        QCOMPARE(c_appState.language, -7);
        // Triggering a checkable action normally flips its mark, so choosing the shown language a
        // second time could leave neither language marked.
        QVERIFY(program.Action(cmdEnglish).isChecked());
        QVERIFY(!program.Action(cmdGerman).isChecked());
    }

    // The language chosen in the View menu and the inspector's height are kept for the next
    // start; the status text said in the other language goes.
    void ChosenLanguageAndInspectorHeightAreKept()
    {
        c_programFixture program;
        program.Start();
        // Set before the switch, so that the empty status text afterwards can only come from the
        // switch.
        program.Frame().SetStatusText(QStringLiteral("Data are deleted"));
        program.Action(cmdGerman).trigger();
        QCOMPARE(program.StatusText(), std::string());
        QSplitter& right = program.Frame().RightSplitter();
        // The pane sizes do not include the splitter's handle. Sharing out exactly their sum lets
        // setSizes give the lower pane its 230 pixels without scaling the two values.
        const int total = right.sizes().value(0) + right.sizes().value(1);
        right.setSizes({total - 230, 230});
        QCOMPARE(right.sizes().value(1), 230);
        program.Stop();

        program.Start();
        QCOMPARE(program.Frame().Menu(0)->title(), QStringLiteral("&Datei"));
        QVERIFY(program.Action(cmdGerman).isChecked());
        QCOMPARE(program.Frame().RightSplitter().sizes().value(1), 230);
        // English is also what a start without settings shows. This last round makes sure that
        // choosing it replaces the stored German.
        program.Action(cmdEnglish).trigger();
        program.Stop();
        program.Start();
        QCOMPARE(program.Frame().Menu(0)->title(), QStringLiteral("&File"));
    }

    // Qt's own texts (its file dialogs, its standard buttons) follow the window's language.
    void QtsOwnTextsFollowTheLanguage()
    {
        c_programFixture program;
        program.Start();
        // translate asks the installed translators and returns the source text when none knows it,
        // so "Cancel" is also the answer with no translation loaded.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
        program.Action(cmdGerman).trigger();
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
        program.Action(cmdEnglish).trigger();
        // Getting the English text back shows that the German translation no longer applies after
        // the switch.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    }

    // Shrunk far, the window still shows a few rows of the list, the options and Extract, each
    // clear of the others.
    void ASmallWindowKeepsListOptionsAndExtractInView()
    {
        c_programFixture program;
        program.Start();
        program.Frame().resize(500, 400);
        // Lets the resize and the layout that follows it finish before positions are read.
        QApplication::processEvents();
        CmainView& form = program.View();
        QWidget* list = form.Control(CmainView::ctlList);
        QWidget* options = form.Control(CmainView::ctlOptionGroup);
        QWidget* extract = form.Control(CmainView::ctlExtract);
        // Asks for the height of at least four rows; on failure the actual height is printed.
        QVERIFY2(list->height() >= 4 * program.View().ListControl().verticalHeader()->defaultSectionSize(),
                 qPrintable(QString::number(list->height())));
        // bottom() and right() name the last pixel inside a rectangle, so a strict comparison
        // means that the two controls share no pixel.
        QVERIFY(options->y() > form.FilterBox().geometry().bottom());
        QVERIFY(options->y() > list->geometry().bottom());
        QVERIFY(extract->geometry().right() < form.width());
        QVERIFY(extract->geometry().bottom() < form.height());
        QVERIFY(extract->x() > form.Control(CmainView::ctlGroupingGroup)->geometry().right());
        QVERIFY(form.isVisible() && form.width() > 0);
    }

    // Without the game, the folder chosen at the first start must look like its Data folder or
    // be confirmed; the first start's message is titled with the program's name.
    void FirstStartAsksAboutAFolderWithoutTheGame()
    {
        c_programFixture program;
        program.folderChoice = program.root.MakeFolder("Pictures");
        // The answer is queued before Start, because the question comes up inside it, right after
        // the folder is chosen.
        program.answers = {false};
        c_qtDialogs::standIns.infoBox = nullptr;
        QString caption;
        c_programFixture::WhenModalShows([&](QWidget& modal) {
            caption = modal.windowTitle();
            modal.close();
        });
        program.Start();
        QCOMPARE(caption, QStringLiteral("Quillmere"));
        QCOMPARE(program.questions.size(), std::size_t{1});
        QCOMPARE(program.questions[0].text,
                 std::string("The folder holds no Oblivion.esm and does not look like the game's 'Data' folder.\nUse it anyway?"));
        // A refused folder is not taken over; the program runs on without a game, as after a
        // cancelled dialog.
        QVERIFY(c_appState.OblivionData.empty());
    }

    void GermanUserLanguageStartsGermanAndIsNotRemembered()
    {
        c_programFixture program;
        {
            // The inner block limits how long LANG is set: the second start below lies outside it
            // and opens in English, so the first Stop did not store German as a choice. The value
            // de_AT also shows that the language part is enough, whatever the country.
            c_environmentScope language("LANG", std::string("de_AT.UTF-8"));
            program.Start();
            QCOMPARE(program.Frame().Menu(0)->title(), QStringLiteral("&Datei"));
            QVERIFY(program.Action(cmdGerman).isChecked());
            QCOMPARE(program.folderDialogTitles.back(), std::string("Pfad für Oblivion Data"));
            QCOMPARE(program.infoBoxes.size(), std::size_t{1});
            // rfind with position 0 can match only at the very start, so this checks how the
            // message begins and leaves the rest open.
            QCOMPARE(program.infoBoxes[0].rfind("Das Spiel Oblivion wurde auf diesem Rechner nicht gefunden.", 0), std::size_t{0});
            program.Stop();
        }
        program.Start();
        QCOMPARE(program.Frame().Menu(0)->title(), QStringLiteral("&File"));
    }

    void QuestionsOfferYesAndNoInTheChosenLanguage()
    {
        c_programFixture program;
        program.Start();
        AddRows(program, 2);
        program.Action(cmdGerman).trigger();
        c_qtDialogs::standIns.question = nullptr;
        QStringList buttons;
        QString caption;
        c_programFixture::WhenModalShows([&](QWidget& modal) {
            auto* box = qobject_cast<QMessageBox*>(&modal);
            // Inside the lambda a failed QVERIFY leaves only the lambda, not the test slot.
            QVERIFY(box != nullptr);
            caption = box->windowTitle();
            // The texts are collected in a pass of their own, because clicking a button ends the
            // box.
            for (QAbstractButton* button : box->buttons()) {
                buttons << button->text();
            }
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == QStringLiteral("Nein")) {
                    button->click();
                }
            }
        });
        // Returns only when the box has been closed, so buttons and caption are filled by the time
        // they are compared.
        program.Frame().RunCommand(cmdDeleteAll);
        // The order of the buttons depends on the platform's style; sorting makes the comparison
        // independent of it.
        buttons.sort();
        QCOMPARE(buttons, (QStringList{"Ja", "Nein"}));
        QCOMPARE(caption, QStringLiteral("Frage"));
        QCOMPARE(program.View().List().RowCount(), 2);
    }

    void ListCommandsAreGreyedWhileTheListIsEmpty()
    {
        c_programFixture program;
        program.Start();
        const std::vector<int> listCommands = {cmdSelectAll, cmdSelectNothing, cmdDeleteSelected, cmdDeleteAll, cmdExtractTextures};
        // The menus are opened before the enabled states are read, and again after the rows and
        // errors have changed, as a user would find them.
        program.OpenMenus();
        for (const int command : listCommands) {
            QVERIFY2(!program.Action(command).isEnabled(), qPrintable(QString::number(command)));
        }
        QVERIFY(!program.Action(cmdTextureErrors).isEnabled());
        QVERIFY(program.Action(cmdRefresh).isEnabled());
        // Only the menu command is greyed; the Extract button stays usable even with an empty
        // list.
        QVERIFY(program.View().Control(CmainView::ctlExtract)->isEnabled());

        AddRows(program, 1);
        // The texture error command depends on this list and not on the rows, so an entry is put
        // in directly.
        c_appState.txtrErrors.push_back("missing.dds");
        program.OpenMenus();
        for (const int command : listCommands) {
            QVERIFY(program.Action(command).isEnabled());
        }
        QVERIFY(program.Action(cmdTextureErrors).isEnabled());
    }

    void AcceleratorsActOnTheWholeWindowOnlyWhenTheirCommandIsEnabled()
    {
        c_programFixture program;
        program.Start();
        program.Tree().setFocus();
        // Disabled with an empty list: the key does nothing, not even the question.
        program.PressKey(Qt::Key_Delete, Qt::ControlModifier);
        QVERIFY(program.questions.empty());

        AddRows(program, 3);
        // The tree has the focus and could take Ctrl+A for itself; the three selected rows show
        // that the key reaches the list.
        program.Tree().setFocus();
        program.PressKey(Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(program.View().ListControl().selectionModel()->selectedRows().size(), 3);
        QTableView& list = program.View().ListControl();
        // Ctrl+A has left all three rows selected, so the selection must be replaced and not
        // extended. Otherwise Delete would remove every row instead of leaving two.
        list.selectionModel()->select(list.model()->index(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // Selecting all has moved the focus to the list, so it is put back on the tree before the
        // next key.
        program.Tree().setFocus();
        program.PressKey(Qt::Key_Delete);
        QCOMPARE(program.View().List().RowCount(), 2);
        QCOMPARE(program.StatusText(), std::string("Data are deleted"));
        program.PressKey(Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(program.questions.size(), std::size_t{1});
        QCOMPARE(program.View().List().RowCount(), 0);
    }

    void GameDataFolderCommandRefillsTheTreeEvenWhenCancelled()
    {
        c_programFixture program;
        program.Start();
        program.folderChoice = program.root.MakeFolder("game/Data");
        program.Action(cmdGameData).trigger();
        // The stored game folder ends with a slash, while the path selected in the tree does not.
        QCOMPARE(c_appState.OblivionData, *program.folderChoice + "/");
        QCOMPARE(program.Tree().GetSelectedPath(), *program.folderChoice);

        // Emptying the tree by hand makes a refill visible, and resetting folderChoice makes the
        // next dialog count as cancelled. The folder chosen before must survive that and be
        // selected again.
        program.Tree().clear();
        program.folderChoice.reset();
        program.Action(cmdGameData).trigger();
        QCOMPARE(c_appState.OblivionData, program.root / "game/Data/");
        QCOMPARE(program.Tree().GetSelectedPath(), program.root / "game/Data");

        // Without a game folder the tree falls back to a single top item, the root of the file
        // system.
        program.Action(cmdClearAssignment).trigger();
        QVERIFY(c_appState.OblivionData.empty());
        QCOMPARE(program.Tree().topLevelItemCount(), 1);
        QCOMPARE(program.Tree().topLevelItem(0)->text(0), QStringLiteral("/"));
    }
};

// The test class is defined in this source file, so moc's output is included at the end, after the
// complete class.
QM_UI_TEST_MAIN(FrameTest)
#include "frame_test.moc"
