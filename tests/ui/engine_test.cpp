#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>

#include "app/app_state.h"
#include "tests/writers/sample_game_data.h"
#include "tests/ui/program_fixture.h"
#include "tests/ui/test_platform.h"
#include "ui/commands.h"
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
