#include <QApplication>
#include <QHeaderView>
#include <QMenuBar>
#include <QProgressBar>
#include <QTimer>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <algorithm>
#include <cctype>

#include "app/app_state.h"
#include "tests/writers/full_data_set.h"
#include "tests/writers/game_data_writer.h"
#include "tests/writers/sample_game_data.h"
#include "tests/ui/program_fixture.h"
#include "tests/ui/test_platform.h"
#include "present/commands.h"
#include "ui/main_frm.h"
#include "ui/main_tree.h"
#include "ui/main_view.h"

namespace {

using Texts = std::vector<std::string>;

void SelectNode(const c_programFixture& program, const std::string& path)
{
    QTreeWidgetItem* node = program.TreeNode(path);
    QVERIFY2(node != nullptr, path.c_str());
    program.Tree().setCurrentItem(node);
    program.Tree().setFocus();
}

Texts Entries(const c_programFixture& program)
{
    Texts entries;
    const c_nifList& list = program.View().List();
    for (int row = 0; row < list.RowCount(); ++row) {
        entries.push_back(list.Text(row, 1));
    }
    return entries;
}

// A mod archive of many NIFs, each with two textures of its own in the same archive, so that
// an extraction of all of them takes long enough to be watched and cancelled.
void WriteBigArchive(const std::string& data, int nifs)
{
    std::vector<c_archivedFile> files;
    const std::string pattern(16384, 'q');
    for (int index = 0; index < nifs; ++index) {
        const std::string name = "n" + std::to_string(index);
        files.push_back({"meshes\\big\\" + name + ".nif",
                         NifWithTextures({"textures\\big\\" + name + "a.dds", "textures\\big\\" + name + "b.dds"})});
        files.push_back({"textures\\big\\" + name + "a.dds", name + "a" + pattern});
        files.push_back({"textures\\big\\" + name + "b.dds", name + "b" + pattern});
    }
    WriteArchive(data + "Big.bsa", files);
}

// Every regular file below a folder, relative to it.
std::vector<std::string> FilesBelow(const std::string& folder)
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            found.push_back(std::filesystem::relative(entry.path(), folder).string());
        }
    }
    return found;
}

std::vector<std::string> FilesNamed(const std::string& folder, const std::string& name)
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().filename() == name) {
            found.push_back(entry.path().string());
        }
    }
    return found;
}

// Every regular file below a folder, by its path as an archive stores it (lower case,
// backslashes), with its bytes.
std::map<std::string, std::string> FilesAsStored(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            std::string name = std::filesystem::relative(entry.path(), folder).generic_string();
            std::replace(name.begin(), name.end(), '/', '\\');
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            std::ifstream in(entry.path(), std::ios::binary);
            files[name] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return files;
}

}  // namespace

class EngineTest : public QObject {
    Q_OBJECT
private slots:
    void F6OnAFolderAsksAndAddsItsNifs()
    {
        c_programFixture program;
        const std::string data = program.UseGameData();
        program.Start();
        SelectNode(program, data + "meshes");
        program.answers = {false};
        program.PressKey(Qt::Key_F6);
        QCOMPARE(program.questions.size(), std::size_t{1});
        QCOMPARE(program.questions[0].text, std::string("3 entries to be inserted"));
        QCOMPARE(program.questions[0].caption, std::string("Question"));
        QCOMPARE(program.View().List().RowCount(), 0);
        QCOMPARE(program.StatusText(), std::string("There are no data"));

        program.PressKey(Qt::Key_F6);
        QCOMPARE(program.View().List().RowCount(), 3);
        QCOMPARE(program.StatusText(), std::string("entries to be inserted"));
        Texts entries = Entries(program);
        std::sort(entries.begin(), entries.end());
        QCOMPARE(entries, (Texts{data + "meshes/clutter/bowl01.nif", data + "meshes/clutter/bucket01.nif", data + "meshes/missing.nif"}));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QCOMPARE(c_appState.waitCursorOn, 0);

        // Again: the same number asked, nothing added twice.
        program.PressKey(Qt::Key_F6);
        QCOMPARE(program.questions.back().text, std::string("3 entries to be inserted"));
        QCOMPARE(program.View().List().RowCount(), 3);
    }

    void F6OnAnArchiveListsItsEntriesNewestOnTop()
    {
        c_programFixture program;
        const std::string data = program.UseGameData();
        program.Start();
        program.View().SortByColumn(0);
        SelectNode(program, data + "Oblivion - Meshes:bsa");
        program.PressKey(Qt::Key_F6);
        QCOMPARE(program.questions.size(), std::size_t{1});
        QCOMPARE(program.questions[0].text, std::string("4 entries to be inserted"));
        Texts expected = MeshesArchiveEntries(data);
        std::reverse(expected.begin(), expected.end());
        QCOMPARE(Entries(program), expected);
        QCOMPARE(program.View().List().Text(0, 0), std::string("plate"));
        // Adding rows ends the sorted state: no indicator.
        QVERIFY(!program.View().ListControl().horizontalHeader()->isSortIndicatorShown());
    }

    void F6OnAFolderInsideAnArchiveTakesOnlyThatFolder()
    {
        c_programFixture program;
        const std::string data = program.UseGameData();
        program.Start();
        SelectNode(program, data + "Oblivion - Meshes:bsa\\meshes\\armor");
        program.Tree().setFocus();
        program.PressKey(Qt::Key_F6);
        const std::string iron = data + "Oblivion - Meshes:bsa\\meshes\\armor\\iron\\";
        QCOMPARE(Entries(program), (Texts{iron + "helmet.nif", iron + "cuirass.nif"}));
        QCOMPARE(program.questions.size(), std::size_t{1});
    }

    void F6OnASingleNifAddsItWithoutAQuestion()
    {
        c_programFixture program;
        const std::string data = program.UseGameData();
        program.Start();
        program.Action(cmdGerman).trigger();
        SelectNode(program, data + "Oblivion - Meshes:bsa\\meshes\\clutter\\plate.nif");
        program.PressKey(Qt::Key_F6);
        SelectNode(program, data + "top.nif");
        program.PressKey(Qt::Key_F6);
        QVERIFY(program.questions.empty());
        QCOMPARE(Entries(program), (Texts{data + "top.nif", data + "Oblivion - Meshes:bsa\\meshes\\clutter\\plate.nif"}));
        QCOMPARE(program.View().List().Text(0, 0), std::string("top"));
        QCOMPARE(program.StatusText(), std::string("Einträge einfügen"));
    }

    void DoubleClickAndReturnReadTheNodeWithoutOpeningIt()
    {
        c_programFixture program;
        const std::string data = program.UseGameData();
        program.Start();
        QTreeWidgetItem* clutter = program.TreeNode(data + "meshes/clutter");
        QVERIFY(!clutter->isExpanded());
        CmainTree& tree = program.Tree();
        tree.scrollToItem(clutter);
        const QPoint at = tree.visualItemRect(clutter).center();
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, at);
        QVERIFY(!clutter->isExpanded());
        QCOMPARE(program.View().List().RowCount(), 2);

        program.View().List().DeleteAll();
        tree.setFocus();
        program.PressKey(Qt::Key_Return);
        QCOMPARE(program.View().List().RowCount(), 2);
        QVERIFY(!clutter->isExpanded());
    }

    // The whole game's Data folder read with F6, extracted with F7 and packed: the archive holds
    // exactly the working Data folder, one record per file, so that unpacking it gives the
    // folder back (NIFs that name one texture in two letter cases once wrote it twice).
    void ExtractThenPackOnTheFullDataSetGivesBackTheWorkingFolder()
    {
        c_fullDataSet data;
        c_programFixture program;
        program.folderChoice = data.game.substr(0, data.game.size() - 1);
        program.Start();
        SelectNode(program, data.game);
        program.PressKey(Qt::Key_F6);
        QVERIFY(program.View().List().RowCount() > 8000);
        // Every texture is there: no error list comes up.
        program.PressKey(Qt::Key_F7);
        QCOMPARE(program.StatusText(), std::string("Complete"));
        QVERIFY(c_appState.txtrErrors.empty());

        const std::string archive = program.root / "Working Data.bsa";
        program.saveChoice = archive;
        program.Frame().RunCommand(cmdPack);
        QCOMPARE(program.StatusText(), "Archive written: " + archive);
        const std::map<std::string, std::string> written = FilesAsStored(c_appState.dataPath);
        const std::map<std::string, std::string> packed = ArchiveRecords(archive);
        QVERIFY(written.size() > 8000);
        QCOMPARE(packed.size(), written.size());
        QVERIFY(packed == written);
    }

    void F7ExtractsEveryRowAndShowsTheErrorList()
    {
        c_programFixture program;
        const std::string data = program.UseGameData();
        program.Start();
        SelectNode(program, data + "meshes");
        program.PressKey(Qt::Key_F6);
        SelectNode(program, data + "Oblivion - Meshes:bsa\\meshes\\armor");
        program.PressKey(Qt::Key_F6);
        QCOMPARE(program.View().List().RowCount(), 5);

        program.answers = {false};
        program.PressKey(Qt::Key_F7);
        QCOMPARE(program.questions.back().text, std::string("5 entries to be extracted"));
        QCOMPARE(program.StatusText(), std::string("Cancel operation"));
        QVERIFY(FilesNamed(c_appState.dataPath, "bucket01.dds").empty());

        QStringList errorLines;
        QString caption;
        c_programFixture::WhenModalShows([&](QWidget& dialog) {
            caption = dialog.windowTitle();
            auto* list = dialog.findChild<QListWidget*>();
            for (int row = 0; row < list->count(); ++row) {
                errorLines << list->item(row)->text();
            }
            dialog.findChild<QPushButton*>(QStringLiteral("ok"))->click();
        });
        program.PressKey(Qt::Key_F7);
        QCOMPARE(caption, QStringLiteral("List"));
        QCOMPARE(errorLines, (QStringList{"missing", "   gone"}));
        QCOMPARE(program.StatusText(), std::string("Complete"));
        QCOMPARE(FilesNamed(c_appState.dataPath, "bucket01.dds").size(), std::size_t{1});
        QCOMPARE(FilesNamed(c_appState.dataPath, "bowl01.dds").size(), std::size_t{1});
        QCOMPARE(FilesNamed(c_appState.dataPath, "cuirass.dds").size(), std::size_t{1});
        QCOMPARE(FilesNamed(c_appState.dataPath, "helmet.dds").size(), std::size_t{1});
        QCOMPARE(QApplication::overrideCursor(), nullptr);

        // The error list stays for the menu command until the next extraction.
        program.OpenMenus();
        QVERIFY(program.Action(cmdTextureErrors).isEnabled());
    }

    // A long extraction shows its progress, and Esc stops it soon, leaving whole files only
    // and the program open.
    void EscCancelsALongExtraction()
    {
        c_programFixture program;
        const std::string data = program.UseGameData();
        constexpr int kNifs = 1500;
        WriteBigArchive(data, kNifs);
        program.Start();
        SelectNode(program, data + "Big:bsa");
        program.PressKey(Qt::Key_F6);
        QCOMPARE(program.View().List().RowCount(), kNifs);

        auto* bar = program.Frame().findChild<QProgressBar*>(QStringLiteral("workProgressBar"));
        QVERIFY(bar != nullptr && !bar->isVisible());
        int totalSeen = 0;
        int doneWhenCancelled = -1;
        bool menusClosed = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!bar->isVisible() || doneWhenCancelled >= 0) {
                return;
            }
            totalSeen = bar->maximum();
            menusClosed = !program.Frame().menuBar()->isEnabled();
            if (bar->value() >= 5) {
                doneWhenCancelled = bar->value();
                QTest::keyClick(&program.Frame(), Qt::Key_Escape);
            }
        });
        watch.start(10);
        program.PressKey(Qt::Key_F7);
        watch.stop();

        QCOMPARE(totalSeen, kNifs);
        QVERIFY(menusClosed);
        QVERIFY(doneWhenCancelled >= 5);
        QVERIFY(program.Running());
        QVERIFY(!bar->isVisible());
        QVERIFY(program.Frame().menuBar()->isEnabled());
        QVERIFY2(program.StatusText().rfind("Cancelled after ", 0) == 0, program.StatusText().c_str());
        QCOMPARE(program.View().List().RowCount(), kNifs);
        // Only whole files: each holds exactly what its texture holds, and nothing is half made.
        const std::vector<std::string> written = FilesBelow(c_appState.dataPath);
        QVERIFY(!written.empty());
        QVERIFY(written.size() < 2u * kNifs);
        for (const std::string& file : written) {
            QVERIFY2(file.find(".quillmere-") == std::string::npos, file.c_str());
            std::ifstream in(c_appState.dataPath + file, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            QCOMPARE(bytes.size(), std::size_t{16384} + bytes.find('q'));
        }

        // The program goes on: a later Esc quits as before.
        program.PressKey(Qt::Key_Escape);
        QTRY_VERIFY(!program.Frame().isVisible());
    }

    void ExtractButtonChecksOptionsAndGroupings()
    {
        c_programFixture program;
        const std::string data = program.UseGameData();
        program.Start();
        QPushButton* extract = static_cast<QPushButton*>(program.View().Control(CmainView::ctlExtract));
        extract->click();
        QCOMPARE(program.StatusText(), std::string("There are no data in the list"));

        SelectNode(program, data + "meshes/clutter/bowl01.nif");
        program.PressKey(Qt::Key_F6);
        QTest::mouseClick(program.View().Control(CmainView::ctlNifName), Qt::LeftButton);
        extract->click();
        QCOMPARE(program.StatusText(), std::string("Please choose a grouping"));
        QTest::mouseClick(program.View().Control(CmainView::ctlTextures), Qt::LeftButton);
        QTest::mouseClick(program.View().Control(CmainView::ctlTexture), Qt::LeftButton);
        QTest::mouseClick(program.View().Control(CmainView::ctlGlowMap), Qt::LeftButton);
        // One row: no question. Only glow maps asked for, and there are none.
        c_programFixture::WhenModalShows([](QWidget& dialog) { dialog.findChild<QPushButton*>(QStringLiteral("ok"))->click(); });
        extract->click();
        QVERIFY(program.questions.empty());
        QCOMPARE(program.StatusText(), std::string("No: Glow Map "));
        QVERIFY(FilesNamed(c_appState.dataPath, "bowl01.dds").empty());
    }
};

QM_UI_TEST_MAIN(EngineTest)
#include "engine_test.moc"
