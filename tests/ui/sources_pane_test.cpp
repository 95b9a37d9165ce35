/*
 * Checks the inspector pane inside the running program: the files it names for a selected NIF, its
 * texts, its column layout and its kept visibility. The tests select a row with SelectOnly, wait
 * for Settled, because lookup and thumbnails arrive through the event loop, and then read the
 * table with Cell or Shown. The first test also compares those rows with the bytes ReadSourceBytes
 * returns and with the copies that Extract writes. Reading the table before Settled is true could
 * catch a half-filled one.
 */
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "bsa/archive_directories.h"
#include "extract/name_keys.h"
#include "extract/source_bytes.h"
#include "tests/ui/program_fixture.h"
#include "tests/ui/test_platform.h"
#include "tests/writers/game_data_writer.h"
#include "present/commands.h"
#include "ui/inspector_pane.h"
#include "ui/main_frm.h"
#include "ui/main_tree.h"
#include "ui/main_view.h"

namespace {

namespace fs = std::filesystem;

// Columns of the inspector's table, in its order from the left. They do not apply to the NIF list,
// where column 1 holds the path of the NIF.
enum { colPreview, colFile, colKind, colSource };

// One row of the inspector: what it says, and (from the source's tool tip) the file or
// archive and record it names.
struct c_shownSource {
    // The texture's path with backslashes, such as textures\clutter\bucket01_n.dds.
    std::string file;
    std::string kind;
    // The visible text: "loose: " and a path relative to Data, the file name of an archive, or
    // "missing".
    std::string source;
    // Full path of the loose file or of the archive, from the first line of the tool tip.
    std::string where;
    // The record inside the archive, from the second line of the tool tip. It is empty for a loose
    // file, and that is how the test tells the two apart.
    std::string record;
    // True only if the preview cell holds a picture that is not null. A cell with a text in its
    // place leaves it false.
    bool thumbnail = false;
};

c_inspectorPane& Inspector(const c_programFixture& program)
{
    return *program.Frame().inspectorPane;
}

// QTableWidget::item returns null for a cell that was never filled, so row and column must name a
// filled one.
std::string Cell(const QTableWidget& table, int row, int column)
{
    return table.item(row, column)->text().toStdString();
}

// The inspector has finished with what it shows: the lookup came and every thumbnail or
// the reason why there is none.
bool Settled(const c_programFixture& program)
{
    const c_inspectorPane& inspector = Inspector(program);
    // The title is checked first, because the rows are complete only once the lookup has come. An
    // unreadable NIF has no rows, so for it the title alone decides.
    if (inspector.Title().text().contains(QStringLiteral("…"))) {
        return false;
    }
    for (int row = 0; row < inspector.Table().rowCount(); ++row) {
        if (inspector.Table().item(row, colPreview)->text() == QStringLiteral("…")) {
            return false;
        }
    }
    return true;
}

void SelectOnly(const c_programFixture& program, int row)
{
    QTableView& list = program.View().ListControl();
    // The Select flag adds to the selection. Without clearing it first the old row would stay
    // selected, and the inspector shows no sources for several rows.
    list.clearSelection();
    list.selectionModel()->select(list.model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

std::vector<c_shownSource> Shown(const c_programFixture& program)
{
    const QTableWidget& table = Inspector(program).Table();
    std::vector<c_shownSource> shown;
    for (int row = 0; row < table.rowCount(); ++row) {
        // The tool tip has the file or archive on its first line and the record, if there is one,
        // on its second. QStringList::value gives an empty string for a line that is not there,
        // where an index would be out of range.
        const QStringList tip = table.item(row, colSource)->toolTip().split(QLatin1Char('\n'));
        const QVariant picture = table.item(row, colPreview)->data(Qt::DecorationRole);
        shown.push_back({Cell(table, row, colFile), Cell(table, row, colKind), Cell(table, row, colSource),
                         tip.value(0).toStdString(), tip.value(1).toStdString(),
                         picture.canConvert<QPixmap>() && !picture.value<QPixmap>().isNull()});
    }
    return shown;
}

std::string ReadWhole(const std::string& path)
{
    // Binary mode keeps the bytes unchanged, as they are compared with the source bytes one for
    // one.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string NifNameOfEntry(const std::string& entry)
{
    // Takes the part after the last slash of either kind and drops the extension:
    // ".../clutter/bucket01.nif" gives "bucket01". Without a slash find_last_of returns npos, and
    // npos + 1 wraps to 0, so the whole entry is used.
    return fs::path(DiskForm(entry.substr(entry.find_last_of("/\\") + 1))).stem().string();
}

void ReadWholeDataFolder(c_programFixture& program, const std::string& data)
{
    QTreeWidgetItem* node = program.TreeNode(data);
    // A failed QVERIFY leaves only this helper, not the calling test. The list then stays empty,
    // and the caller's check of the row count fails as well.
    QVERIFY(node != nullptr);
    program.Tree().setCurrentItem(node);
    program.Tree().setFocus();
    program.PressKey(Qt::Key_F6);
}

}  // namespace

class InspectorTest : public QObject {
    Q_OBJECT
private slots:
    // For every NIF of the sample Data folder, with both maps ticked, the inspector names
    // the files that Extract then copies: a loose file's bytes or the archive record's, and
    // nothing for a missing one.
    void SourcesAreWhatExtractCopies()
    {
        c_programFixture program;
        const std::string data = program.UseGameData();
        // The only NIF in the folder meant to be unreadable, written before F6 reads the folder.
        // The count of unreadable titles below rests on it.
        program.root.WriteFile("games/Oblivion/Data/meshes/broken.nif", "not a NIF at all");
        program.Start();
        // Both maps start unticked, so one click on each box ticks it.
        QTest::mouseClick(program.View().Control(CmainView::ctlNormalMap), Qt::LeftButton);
        QTest::mouseClick(program.View().Control(CmainView::ctlGlowMap), Qt::LeftButton);
        ReadWholeDataFolder(program, data);
        const c_nifList& list = program.View().List();
        QVERIFY(list.RowCount() > 10);

        // Everything is read from the inspector before Extract runs, so its rows are a forecast
        // that the copies must then bear out.
        std::vector<std::pair<std::string, std::vector<c_shownSource>>> inspected;
        int unreadable = 0;
        for (int row = 0; row < list.RowCount(); ++row) {
            SelectOnly(program, row);
            QTRY_VERIFY(Settled(program));
            const std::string entry = list.Text(row, 1);
            const QString title = Inspector(program).Title().text();
            QVERIFY2(title.startsWith(QString::fromStdString(fs::path(DiskForm(entry)).filename().string())), qPrintable(title));
            if (title.contains(QStringLiteral("cannot be read"))) {
                ++unreadable;
            }
            inspected.emplace_back(entry, Shown(program));
        }
        QCOMPARE(unreadable, 1);

        // The error list of the missing files comes up at the end.
        c_programFixture::WhenModalShows([](QWidget& dialog) { dialog.findChild<QPushButton*>(QStringLiteral("ok"))->click(); });
        // The look at the error list has to be arranged before this key, because the modal dialog
        // holds up the command until it is closed.
        program.PressKey(Qt::Key_F7);
        QCOMPARE(program.StatusText(), std::string("Complete"));

        c_archiveDirectories directories;
        int loose = 0;
        int archived = 0;
        int missing = 0;
        int thumbnails = 0;
        for (const auto& [entry, sources] : inspected) {
            for (const c_shownSource& shown : sources) {
                // Extract puts the copies for each NIF into a folder named after it: those of
                // bucket01.nif lie in bucket01/ below the data path, under the texture's own path.
                const std::string copy = c_appState.dataPath + NifNameOfEntry(entry) + "/" + DiskForm(shown.file);
                const std::string trace = entry + ": " + shown.file + " (" + shown.kind + ") " + shown.source;
                if (shown.source == "missing") {
                    ++missing;
                    // A texture shown as missing must not have been copied either. There are no
                    // bytes to compare, so the rest of the loop is skipped.
                    QVERIFY2(!fs::exists(copy), trace.c_str());
                    continue;
                }
                if (shown.record.empty()) {
                    ++loose;
                    // data ends in a separator, so cutting off its length leaves a relative path
                    // without a leading slash.
                    QCOMPARE(shown.source, "loose: " + shown.where.substr(data.size()));
                } else {
                    ++archived;
                    // The cell shows only the archive's file name, while the tool tip holds its
                    // full path.
                    QCOMPARE(shown.source, fs::path(shown.where).filename().string());
                }
                thumbnails += shown.thumbnail ? 1 : 0;
                // Reads the source again from the place and record that the tool tip names, so the
                // comparison does not depend on how the pane made its thumbnail.
                const c_sourceBytes bytes =
                    ReadSourceBytes({entry, "", 0, shown.where, shown.record}, directories, 1 << 20, 9);
                // The optional must hold a value before it is dereferenced two lines below. The
                // reason goes into the message for the case that it does not.
                QVERIFY2(bytes.bytes.has_value(), (trace + " " + bytes.reason).c_str());
                QVERIFY2(fs::exists(copy), trace.c_str());
                QVERIFY2(ReadWhole(copy) == *bytes.bytes, trace.c_str());
            }
        }
        // The sample has loose and archived textures, maps found and maps missing.
        QVERIFY(loose >= 2);
        QVERIFY(archived >= 6);
        QVERIFY(missing >= 10);
        // Missing rows never reach the thumbnail count, so equality means that every source found
        // also gave a picture.
        QCOMPARE(thumbnails, loose + archived);
    }

    // The kinds shown follow the check boxes; an unreadable NIF shows why; a missing file
    // says so in German too; a row looked up before shows at once, from what was kept.
    void KindsFollowTheCheckBoxesAndTextsTheLanguage()
    {
        c_programFixture program;
        const std::string data = program.UseGameData();
        program.root.WriteFile("games/Oblivion/Data/broken.nif", "Gamebryo? no");
        program.Start();
        c_inspectorPane& inspector = Inspector(program);
        QVERIFY(inspector.isVisible());
        QVERIFY(inspector.Title().text().startsWith(QStringLiteral("Select one row")));

        program.View().List().InsertTop("broken", data + "broken.nif");
        // InsertTop puts a row above the others, so bucket01, inserted last, is row 0 and broken
        // is row 1.
        program.View().List().InsertTop("bucket01", data + "meshes/clutter/bucket01.nif");
        SelectOnly(program, 0);
        QTRY_VERIFY(Settled(program));
        QCOMPARE(inspector.Table().rowCount(), 1);
        QCOMPARE(Cell(inspector.Table(), 0, colSource), std::string("loose: textures/clutter/bucket01.dds"));

        QTest::mouseClick(program.View().Control(CmainView::ctlNormalMap), Qt::LeftButton);
        // Ticking a box changes what is shown for the row still selected, so the pane has to
        // settle again before it is read.
        QTRY_VERIFY(Settled(program));
        QCOMPARE(inspector.Table().rowCount(), 2);
        QCOMPARE(Cell(inspector.Table(), 1, colFile), std::string("textures\\clutter\\bucket01_n.dds"));
        QCOMPARE(Cell(inspector.Table(), 1, colSource), std::string("loose: textures/clutter/bucket01_n.dds"));
        QTest::mouseClick(program.View().Control(CmainView::ctlGlowMap), Qt::LeftButton);
        QTRY_VERIFY(Settled(program));
        QCOMPARE(inspector.Table().rowCount(), 3);
        // The sample has a normal map for the bucket but no glow map, so the third row shows the
        // text for a missing file.
        QCOMPARE(Cell(inspector.Table(), 2, colSource), std::string("missing"));

        program.Action(cmdGerman).trigger();
        // The language changes with the row still selected. The three rows stay and only their
        // texts change, while the paths remain as they were.
        QTRY_VERIFY(Settled(program));
        QCOMPARE(Cell(inspector.Table(), 2, colSource), std::string("fehlt"));
        QCOMPARE(Cell(inspector.Table(), 0, colSource), std::string("lose: textures/clutter/bucket01.dds"));

        SelectOnly(program, 1);
        QTRY_VERIFY(Settled(program));
        QVERIFY2(inspector.Title().text().startsWith(QStringLiteral("broken.nif – NIF nicht lesbar: ")),
                 qPrintable(inspector.Title().text()));
        QCOMPARE(inspector.Table().rowCount(), 0);

        // Back to the first row: shown from what was kept, without waiting for the worker.
        SelectOnly(program, 0);
        // A plain QCOMPARE on purpose: QTRY_COMPARE would wait, and so would also pass if the row
        // were looked up afresh.
        QCOMPARE(inspector.Table().rowCount(), 3);
        QVERIFY(!inspector.Title().text().contains(QStringLiteral("…")));

        // Several rows: nothing to inspect.
        program.View().SelectAllRows();
        // Two rows are selected now. The hint to select one row comes in German, as the language
        // has not been switched back.
        QVERIFY(inspector.Title().text().startsWith(QStringLiteral("Eine Zeile")));
        QCOMPARE(inspector.Table().rowCount(), 0);
    }

    // At the window's first size, textures with the long paths of the game's own folders
    // leave the Kind and Source columns in view, and the whole name stays in the tool tip.
    void LongTexturePathsLeaveKindAndSourceInView()
    {
        c_programFixture program;
        const std::string data = program.UseGameData();
        const std::string deep = "textures\\architecture\\imperialcity\\marketdistrict\\interior\\";
        // Neither texture exists in the sample, which does not matter here: a missing file still
        // gets a row with its full path, and the path's length is what is tested.
        WriteLooseFile(data + "long.nif", NifWithTextures({deep + "shopfrontwoodcarvings01.dds", deep + "shopcountertop02.dds"}));
        program.Start();
        program.View().List().InsertTop("long", data + "long.nif");
        SelectOnly(program, 0);
        QTRY_VERIFY(Settled(program));
        const QTableWidget& table = Inspector(program).Table();
        QCOMPARE(table.rowCount(), 2);
        const QHeaderView* header = table.horizontalHeader();
        // The viewport is the part of the table that shows cells, so the frame around it does not
        // count as visible width.
        const int shownWidth = table.viewport()->width();
        for (const int column : {colKind, colSource}) {
            // At least 20 pixels of the column must be in view, and the edge itself does not
            // count: in a viewport of 300, a start at 279 passes and one at 280 fails.
            QVERIFY2(header->sectionViewportPosition(column) + 20 < shownWidth,
                     qPrintable(QStringLiteral("column %1 starts at %2 of %3")
                                    .arg(column)
                                    .arg(header->sectionViewportPosition(column))
                                    .arg(shownWidth)));
        }
        QCOMPARE(Cell(table, 0, colSource), std::string("missing"));
    }

    // The View menu shows and hides the inspector; the choice outlives a restart.
    void ViewMenuTogglesTheInspectorAndTheSettingsKeepIt()
    {
        c_programFixture program;
        program.Start();
        // This reference belongs to the first main window and ends with Stop. After the restart
        // the action is fetched again.
        QAction& toggle = program.Action(cmdInspector);
        QVERIFY(toggle.isCheckable());
        QVERIFY(toggle.isChecked());
        QVERIFY(Inspector(program).isVisible());
        toggle.trigger();
        QVERIFY(!toggle.isChecked());
        QVERIFY(!Inspector(program).isVisible());
        program.Stop();
        // The settings file is read only after Stop, when the shutdown has run.
        QVERIFY(program.SettingsText().find("Inspector=0") != std::string::npos);

        program.Start();
        // Start has reset the application state, so a hidden inspector can only come from the
        // settings file.
        QVERIFY(!program.Action(cmdInspector).isChecked());
        QVERIFY(!Inspector(program).isVisible());
        program.Action(cmdInspector).trigger();
        QVERIFY(Inspector(program).isVisible());
        program.Stop();
        QVERIFY(program.SettingsText().find("Inspector=1") != std::string::npos);
    }
};

// The moc output follows the class, because Q_OBJECT is used in a source file here.
QM_UI_TEST_MAIN(InspectorTest)
#include "sources_pane_test.moc"
