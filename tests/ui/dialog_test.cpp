#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <functional>
#include <map>

#include "app/app_state.h"
#include "tests/ui/program_fixture.h"
#include "tests/ui/test_platform.h"
#include "present/commands.h"
#include "ui/main_frm.h"
#include "ui/main_tree.h"

namespace {

QStringList Items(const QListWidget& list)
{
    QStringList items;
    for (int row = 0; row < list.count(); ++row) {
        items << list.item(row)->text();
    }
    return items;
}

// Runs the command and looks at its modal dialog, which is then closed with OK.
void WithDialog(const c_programFixture& program, int command, const std::function<void(QDialog&)>& look)
{
    bool seen = false;
    c_programFixture::WhenModalShows([&](QWidget& modal) {
        auto* dialog = qobject_cast<QDialog*>(&modal);
        QVERIFY(dialog != nullptr);
        seen = true;
        look(*dialog);
        dialog->findChild<QPushButton*>(QStringLiteral("ok"))->click();
    });
    program.Frame().RunCommand(command);
    QVERIFY(seen);
}

}  // namespace

class DialogTest : public QObject {
    Q_OBJECT
private slots:
    void DataListShowsTheSubFoldersSortedAndOpensThemWithEnter()
    {
        c_programFixture program;
        program.root.MakeFolder("program/Data/zeta");
        program.root.MakeFolder("program/Data/Alpha");
        program.root.MakeFolder("program/Data/beta");
        program.root.WriteFile("program/Data/aaa.dds", "not a folder");
        program.Start();
        program.Tree().setFocus();
        bool stillOpen = false;
        c_programFixture::WhenModalShows([&](QWidget& modal) {
            auto* dialog = qobject_cast<QDialog*>(&modal);
            QVERIFY(dialog != nullptr);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Data"));
            auto* list = dialog->findChild<QListWidget*>();
            QCOMPARE(Items(*list), (QStringList{"Alpha", "beta", "zeta"}));
            QCOMPARE(list->currentRow(), 0);
            QVERIFY(list->item(0)->isSelected());
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
            stillOpen = dialog->isVisible();
            const QPoint zeta = list->visualItemRect(list->item(2)).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, zeta);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, zeta);
            dialog->findChild<QPushButton*>(QStringLiteral("ok"))->click();
        });
        program.PressKey(Qt::Key_F3);
        QVERIFY(stillOpen);
        QCOMPARE(program.openedFolders, (std::vector<std::string>{c_appState.dataPath + "beta", c_appState.dataPath + "zeta"}));
    }

    void DataListOfAFolderWithOnlyFilesIsEmpty()
    {
        c_programFixture program;
        program.root.WriteFile("program/Data/a.dds", "x");
        program.Start();
        WithDialog(program, cmdShowData, [](QDialog& dialog) {
            auto* list = dialog.findChild<QListWidget*>();
            QCOMPARE(list->count(), 0);
            QTest::keyClick(list, Qt::Key_Return);
            QVERIFY(dialog.isVisible());
        });
        QVERIFY(program.openedFolders.empty());
    }

    // Without a file manager that takes the folder, an error box says which folder it was.
    void DataExplorerWithoutAFileManagerNamesTheFolder()
    {
        c_programFixture program;
        program.fileManager = false;
        program.Start();
        program.PressKey(Qt::Key_F4);
        QCOMPARE(program.openedFolders.size(), std::size_t{1});
        QCOMPARE(program.errorBoxes.size(), std::size_t{1});
        QCOMPARE(program.errorBoxes[0].text, "Cannot open the folder; no file manager took it:\n" + program.openedFolders[0]);
        QCOMPARE(program.errorBoxes[0].caption, std::string("Error"));
    }

    // Pack into Archive packs the working Data folder into the archive chosen; a name the
    // format cannot store is refused in an error box that names the file.
    void PackWritesTheWorkingDataFolderIntoAnArchive()
    {
        c_programFixture program;
        program.Start();
        const std::string archivePath = program.root / "out.bsa";
        program.saveChoice = archivePath;
        program.Frame().RunCommand(cmdPack);
        QCOMPARE(program.StatusText(), std::string("The working folder 'Data' is empty"));
        QVERIFY(program.saveDialogs.empty());

        program.root.WriteFile("program/Data/Textures/Clutter/Bowl.dds", "bowl");
        program.root.WriteFile("program/Data/meshes/bowl.nif", "mesh");
        program.saveChoice.reset();
        program.Frame().RunCommand(cmdPack);
        QCOMPARE(program.saveDialogs.size(), std::size_t{1});
        QCOMPARE(program.saveDialogs[0].text, std::string("Pack into Archive"));
        QCOMPARE(program.saveDialogs[0].caption, program.root / "home/Data.bsa");
        QVERIFY(!std::filesystem::exists(archivePath));

        program.saveChoice = archivePath;
        program.Frame().RunCommand(cmdPack);
        QCOMPARE(program.StatusText(), "Archive written: " + archivePath);
        QCOMPARE(ArchiveRecords(archivePath), (std::map<std::string, std::string>{
                                           {"meshes\\bowl.nif", "mesh"}, {"textures\\clutter\\bowl.dds", "bowl"}}));
        QVERIFY(program.errorBoxes.empty());

        program.root.WriteFile("program/Data/textures/\xC5\x81.dds", "no Windows-1252 name");
        program.Frame().RunCommand(cmdGerman);
        program.Frame().RunCommand(cmdPack);
        QCOMPARE(program.StatusText(), std::string("Archiv nicht geschrieben"));
        QCOMPARE(program.errorBoxes.size(), std::size_t{1});
        QVERIFY2(program.errorBoxes[0].text.find("textures/\xC5\x81.dds") != std::string::npos, program.errorBoxes[0].text.c_str());
        // The reason in the window's language, under its heading.
        QVERIFY2(program.errorBoxes[0].text.rfind("Das Archiv wurde nicht geschrieben:\n", 0) == 0, program.errorBoxes[0].text.c_str());
        QVERIFY2(program.errorBoxes[0].text.find("ein Zeichen, das Windows-1252 nicht kennt") != std::string::npos,
                 program.errorBoxes[0].text.c_str());
        QCOMPARE(ArchiveRecords(archivePath).size(), std::size_t{2});
    }

    // The save dialog opens where the last archive went, also after a restart.
    void PackOffersTheLastArchiveAgain()
    {
        c_programFixture program;
        program.Start();
        program.root.WriteFile("program/Data/textures/bowl.dds", "bowl");
        const std::string archive = program.root.MakeFolder("mods/out") + "/Bowls.bsa";
        program.saveChoice = archive;
        program.Frame().RunCommand(cmdPack);
        QCOMPARE(program.StatusText(), "Archive written: " + archive);
        program.Stop();
        program.Start();
        program.saveChoice.reset();
        program.Frame().RunCommand(cmdPack);
        QCOMPARE(program.saveDialogs.size(), std::size_t{2});
        QCOMPARE(program.saveDialogs[1].caption, archive);
    }

    // Folders grouped by Nif Name hold paths the game cannot use in an archive: Pack asks
    // first, and No packs nothing.
    void PackAsksBeforePackingFoldersGroupedByNifName()
    {
        c_programFixture program;
        program.Start();
        program.root.WriteFile("program/Data/cup/Textures/clutter/cup.dds", "cup");
        program.root.WriteFile("program/Data/textures/clutter/bowl.dds", "bowl");
        program.saveChoice = program.root / "out.bsa";
        program.answers = {false};
        program.Frame().RunCommand(cmdPack);
        QCOMPARE(program.questions.size(), std::size_t{1});
        QVERIFY2(program.questions[0].text.find("'cup'") != std::string::npos, program.questions[0].text.c_str());
        QCOMPARE(program.questions[0].caption, std::string("Question"));
        QVERIFY(program.saveDialogs.empty());
        QVERIFY(!std::filesystem::exists(program.root / "out.bsa"));

        program.Frame().RunCommand(cmdPack);
        QCOMPARE(program.questions.size(), std::size_t{2});
        QCOMPARE(ArchiveRecords(program.root / "out.bsa").size(), std::size_t{2});
    }

    void DataExplorerOpensTheWorkingDataFolder()
    {
        c_programFixture program;
        program.Start();
        program.PressKey(Qt::Key_F4);
        QCOMPARE(program.openedFolders.size(), std::size_t{1});
        QCOMPARE(program.openedFolders[0].rfind(program.programFolder + "/Data", 0), std::size_t{0});
    }

    void TextureErrorListKeepsTheOrderAndRepeats()
    {
        c_programFixture program;
        program.Start();
        c_appState.txtrErrors = {"b.dds", "a.dds", "b.dds"};
        WithDialog(program, cmdTextureErrors, [](QDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("List"));
            QCOMPARE(Items(*dialog.findChild<QListWidget*>()), (QStringList{"b.dds", "a.dds", "b.dds"}));
        });
    }

    void InfoFollowsTheLanguage()
    {
        c_programFixture program;
        program.Start();
        const auto text = [](QDialog& dialog) { return dialog.findChild<QLabel*>(QStringLiteral("infoText"))->text(); };
        WithDialog(program, cmdInfo, [&](QDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Info"));
            QVERIFY(text(dialog).startsWith(QStringLiteral("With the Quillmere you can\nextract all textures")));
            QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("infoName"))->text(), QStringLiteral("Quillmere"));
            QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("infoNumber"))->text(), QStringLiteral("1.0.0.0"));
        });
        program.Frame().RunCommand(cmdGerman);
        WithDialog(program, cmdInfo, [&](QDialog& dialog) {
            QVERIFY(text(dialog).startsWith(QStringLiteral("Mit dem Quillmere kann man\nalle Texturen")));
        });
    }
};

QM_UI_TEST_MAIN(DialogTest)
#include "dialog_test.moc"
