/*
 * Checks the list of NIF entries: filtering, sorting, selecting, deleting, files dropped on it,
 * and the layout of the form around it. Two views of the same rows are compared throughout:
 * ShownColumn reads the table's model, which holds only the rows that pass the filter, while
 * View().List() knows every row, hidden ones included. The helpers send real mouse, key and drag
 * events where the handling of the event is part of what is tested. Rows are inserted at the top,
 * so the expected texts read in the reverse of the order in which they were added.
 */
#include <QApplication>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTableView>
#include <QTest>
#include <QUrl>

#include "app/app_state.h"
#include "extract/extract_command.h"
#include "tests/ui/program_fixture.h"
#include "tests/ui/test_platform.h"
#include "present/commands.h"
#include "ui/main_frm.h"
#include "ui/main_view.h"

namespace {

// Each pair is the name and the entry, shown in columns 0 and 1. The last pair ends up on row 0.
void AddRows(const c_programFixture& program, const std::vector<std::pair<std::string, std::string>>& rows)
{
    for (const auto& [name, entry] : rows) {
        program.View().List().InsertTop(name, entry);
    }
}

// Reads what the table shows, from top to bottom in its present order, without the rows that the
// filter hides.
std::vector<std::string> ShownColumn(const c_programFixture& program, int column)
{
    const QAbstractItemModel& model = *program.View().ListControl().model();
    std::vector<std::string> texts;
    for (int row = 0; row < model.rowCount(); ++row) {
        texts.push_back(model.data(model.index(row, column)).toString().toStdString());
    }
    return texts;
}

// A header takes mouse events on its viewport, and sectionViewportPosition allows for scrolling.
// The point lies five pixels inside the section, as a press right on a border can be taken for a
// resize.
void ClickHeader(const c_programFixture& program, int column)
{
    QHeaderView* header = program.View().ListControl().horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
}

// Column of the shown sort indicator, -1 for none, and whether it is the sort-down arrow.
std::pair<int, bool> Indicator(const c_programFixture& program)
{
    const QHeaderView* header = program.View().ListControl().horizontalHeader();
    // Qt can name a section even while no indicator is shown, so the shown flag is asked first.
    if (!header->isSortIndicatorShown()) {
        return {-1, false};
    }
    return {header->sortIndicatorSection(), header->sortIndicatorOrder() == Qt::AscendingOrder};
}

// The numbers count shown rows, so under a filter they differ from those of the whole list. The
// Rows flag widens each index to its full row; with a single cell selected, selectedRows() would
// stay empty.
void SelectRows(const c_programFixture& program, const std::vector<int>& rows)
{
    QTableView& list = program.View().ListControl();
    list.clearSelection();
    for (const int row : rows) {
        list.selectionModel()->select(list.model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

// Asks the list's own record and not the table's selection model. Tests that look at both thereby
// check that the two agree. Entries come out from top to bottom, whatever order they were selected
// in.
std::vector<std::string> SelectedEntries(const c_programFixture& program)
{
    std::vector<std::string> entries;
    const c_nifList& list = program.View().List();
    for (int row = 0; row < list.RowCount(); ++row) {
        if (list.IsSelected(row)) {
            entries.push_back(list.Text(row, 1));
        }
    }
    return entries;
}

using Texts = std::vector<std::string>;

std::string CountText(const c_programFixture& program)
{
    // Lets waiting events run first, so that a label updated later through the event loop is
    // already current.
    QApplication::processEvents();
    return program.View().CountLabel().text().toStdString();
}

// Files dragged from a file manager and dropped on the list; false when the list turned the
// drag away.
bool Drop(const c_programFixture& program, const QStringList& paths)
{
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& path : paths) {
        urls << QUrl::fromLocalFile(path);
    }
    mime.setUrls(urls);
    // An empty path list stands for a drag that carries text and no files.
    if (paths.isEmpty()) {
        mime.setText(QStringLiteral("just text"));
    }
    // Item views receive drags on their viewport, so both events go there and not to the table
    // itself.
    QWidget* target = program.View().ListControl().viewport();
    const QPoint at = target->rect().center();
    // The enter event comes first, as in a real drag, and decides whether a drop follows at all.
    // sendEvent delivers at once, so the local mime data outlives both events.
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    // The reading starts once the drop is done.
    QApplication::processEvents();
    return drop.isAccepted();
}

}  // namespace

// Every slot starts the program on a fixture of its own, so rows, filter text and sorting begin
// afresh.
class ListTest : public QObject {
    Q_OBJECT
private slots:
    // The filter keeps the rows whose name or path holds the text in any case, as it is
    // typed; the hidden rows stay in the list and Extract takes them all.
    void FilterShowsMatchingRowsAndExtractStillTakesAll()
    {
        c_programFixture program;
        program.Start();
        AddRows(program, {{"cuirass", "/d/Meshes/Armor/Iron/cuirass.nif"},
                          {"bowl", "/d/meshes/clutter/bowl.nif"},
                          {"IronPot", "/d/meshes/clutter/ironpot.nif"},
                          {"helmet", "/d/meshes/armor/steel/helmet.nif"},
                          {"plate", "/d/meshes/clutter/plate.nif"}});
        QCOMPARE(CountText(program), std::string("5 NIFs"));
        QLineEdit& filter = program.View().FilterBox();
        QVERIFY(filter.placeholderText().contains(QStringLiteral("still extracted")));

        // "IronPot" matches by its name, "cuirass" only through the folder Iron in its path. The
        // capitals typed here differ from both.
        QTest::keyClicks(&filter, QStringLiteral("IRo"));
        QCOMPARE(ShownColumn(program, 0), (Texts{"IronPot", "cuirass"}));
        QCOMPARE(CountText(program), std::string("2 of 5 NIFs"));
        QTest::keyClick(&filter, Qt::Key_N);
        QCOMPARE(ShownColumn(program, 0), (Texts{"IronPot", "cuirass"}));
        // The text is now "IRonp". In the path of the cuirass "Iron" is followed by a slash, so
        // that row drops out.
        QTest::keyClick(&filter, Qt::Key_P);
        QCOMPARE(ShownColumn(program, 0), (Texts{"IronPot"}));
        QTest::keyClick(&filter, Qt::Key_Backspace);
        // Two rows are shown again after the Backspace, yet the request for Extract still holds
        // all five.
        QCOMPARE(RequestFromSettings().entries.size(), std::size_t{5});

        // Rows added while filtering show when they match, and count in any case.
        AddRows(program, {{"ironbar", "/d/meshes/ironbar.nif"}, {"broom", "/d/meshes/broom.nif"}});
        QCOMPARE(ShownColumn(program, 0), (Texts{"ironbar", "IronPot", "cuirass"}));
        QCOMPARE(CountText(program), std::string("3 of 7 NIFs"));

        // Selection and deletion act on the rows seen.
        SelectRows(program, {1});
        // Row 1 of the shown rows is IronPot, while row 1 of the whole list is ironbar. Mixing up
        // the two numberings would select, and then delete, the wrong entry.
        QCOMPARE(SelectedEntries(program), (Texts{"/d/meshes/clutter/ironpot.nif"}));
        program.Frame().RunCommand(cmdDeleteSelected);
        QCOMPARE(ShownColumn(program, 0), (Texts{"ironbar", "cuirass"}));
        QCOMPARE(program.View().List().RowCount(), 6);

        program.Frame().RunCommand(cmdGerman);
        QVERIFY(filter.placeholderText().contains(QStringLiteral("trotzdem extrahiert")));
        // The switch must keep the filter and say the count anew in German: two rows shown of the
        // six left.
        QCOMPARE(CountText(program), std::string("2 von 6 NIFs"));
        filter.clear();
        QCOMPARE(ShownColumn(program, 0), (Texts{"broom", "ironbar", "plate", "helmet", "bowl", "cuirass"}));
        QCOMPARE(CountText(program), std::string("6 NIFs"));

        // A name that is not part of its path is searched as well.
        AddRows(program, {{"Lantern", "/d/meshes/x17.nif"}});
        // The path "x17.nif" holds nothing of the typed text, so only the name can match. The box
        // was cleared above, so the typing starts from nothing.
        QTest::keyClicks(&filter, QStringLiteral("lANT"));
        QCOMPARE(ShownColumn(program, 0), (Texts{"Lantern"}));
    }

    // Esc in a filter box that holds text empties it; only then does Esc quit again.
    void EscInTheFilterBoxClearsItBeforeItQuits()
    {
        c_programFixture program;
        program.Start();
        AddRows(program, {{"bowl", "/d/meshes/bowl.nif"}, {"plate", "/d/meshes/plate.nif"}});
        QLineEdit& filter = program.View().FilterBox();
        // Esc is meant for the filter box only while that box has the focus; elsewhere it closes
        // the window.
        filter.setFocus();
        QTest::keyClicks(&filter, QStringLiteral("bow"));
        QCOMPARE(ShownColumn(program, 0), (Texts{"bowl"}));
        program.PressKey(Qt::Key_Escape);
        // A close asked for by Esc would be carried out by the event loop. Running the events
        // first keeps the visibility check from passing too early.
        QApplication::processEvents();
        QVERIFY(program.Frame().isVisible());
        QVERIFY(filter.text().isEmpty());
        QCOMPARE(ShownColumn(program, 0), (Texts{"plate", "bowl"}));
        QCOMPARE(CountText(program), std::string("2 NIFs"));
        program.PressKey(Qt::Key_Escape);
        QTRY_VERIFY(!program.Frame().isVisible());
    }

    // A row selected while filtering stays selected, highlighted and in sight once the filter
    // goes, so that what the inspector shows and Delete removes is what is seen.
    void ClearingTheFilterKeepsTheSelectedRowInSight()
    {
        c_programFixture program;
        program.Start();
        std::vector<std::pair<std::string, std::string>> rows;
        // Three hundred rows on either side put "lantern" on row 300 of 601 once the filter is
        // gone, far below the first screenful. It can then be in sight only if the table scrolls
        // to it.
        for (int i = 0; i < 300; ++i) {
            rows.push_back({"n" + std::to_string(i), "/d/meshes/n" + std::to_string(i) + ".nif"});
        }
        rows.push_back({"lantern", "/d/meshes/lantern.nif"});
        for (int i = 300; i < 600; ++i) {
            rows.push_back({"n" + std::to_string(i), "/d/meshes/n" + std::to_string(i) + ".nif"});
        }
        AddRows(program, rows);
        QLineEdit& filter = program.View().FilterBox();
        QTest::keyClicks(&filter, QStringLiteral("lant"));
        // While the filter holds, "lantern" is the only row shown and therefore row 0.
        SelectRows(program, {0});
        QCOMPARE(SelectedEntries(program), (Texts{"/d/meshes/lantern.nif"}));
        filter.clear();
        QApplication::processEvents();
        QTableView& list = program.View().ListControl();
        const QModelIndexList highlighted = list.selectionModel()->selectedRows();
        QCOMPARE(highlighted.size(), 1);
        QCOMPARE(list.model()->data(highlighted[0]).toString(), QStringLiteral("lantern"));
        // visualRect is given in viewport coordinates, so an overlap with the viewport means that
        // at least part of the row can be seen.
        QVERIFY(list.viewport()->rect().intersects(list.visualRect(highlighted[0])));
        // The list's own selection must name the same entry as the highlight, since that is what
        // deletion goes by.
        QCOMPARE(SelectedEntries(program), (Texts{"/d/meshes/lantern.nif"}));
    }

    // Files, folders and archives dropped on the list are read as Read Nif-File reads them,
    // with the same question; other files and drags without files are turned away.
    void DroppedFilesFoldersAndArchivesAreRead()
    {
        c_programFixture program;
        // The game folder is set up before Start, so the program knows it from the beginning.
        const std::string data = program.UseGameData();
        program.Start();
        // No paths means a drag with text only, which the list refuses on entering.
        QVERIFY(!Drop(program, {}));

        QVERIFY(Drop(program, {QString::fromStdString(data + "top.nif")}));
        QCOMPARE(ShownColumn(program, 1), (Texts{data + "top.nif"}));
        // A single file is added without a question.
        QVERIFY(program.questions.empty());

        // One drop with two sources brings two questions, one for each. The first answer refuses
        // the folder, the second accepts the archive.
        program.answers = {false, true};
        QVERIFY(Drop(program, {QString::fromStdString(data + "meshes/"), QString::fromStdString(data + "Oblivion - Meshes.bsa")}));
        QCOMPARE(program.questions.size(), std::size_t{2});
        // The folder meshes holds bucket01, bowl01 and missing; the archive holds the four meshes
        // that BuildGameData packs.
        QCOMPARE(program.questions[0].text, std::string("3 entries to be inserted"));
        QCOMPARE(program.questions[1].text, std::string("4 entries to be inserted"));
        // One row from the first drop plus four from the archive; the three refused ones are left
        // out.
        QCOMPARE(program.View().List().RowCount(), 5);
        QCOMPARE(program.View().List().Text(0, 1), data + "Oblivion - Meshes:bsa\\meshes\\clutter\\plate.nif");

        program.Frame().SetStatusText(QStringLiteral("before"));
        // Drop returns true here because the drag does carry a file. That nothing was usable shows
        // in the status bar and in the unchanged number of rows.
        QVERIFY(Drop(program, {QString::fromStdString(data + "readme.txt")}));
        QCOMPARE(program.View().List().RowCount(), 5);
        QCOMPARE(program.StatusText(), std::string("There are no data"));
    }

    void HeaderClicksSortAndShowTheirIndicators()
    {
        c_programFixture program;
        program.Start();
        // The names form pairs that differ only in case, and the numbers in the paths give column
        // 1 an order unlike that of the names.
        AddRows(program, {{"b", "/x/3/b.nif"}, {"A", "/x/1/A.nif"}, {"a", "/x/4/a.nif"}, {"B", "/x/2/B.nif"}});
        QCOMPARE(Indicator(program), std::make_pair(-1, false));

        // The first click sorts descending and shows the sort-up arrow.
        ClickHeader(program, 0);
        QCOMPARE(ShownColumn(program, 0), (Texts{"B", "b", "A", "a"}));
        QCOMPARE(Indicator(program), std::make_pair(0, false));
        ClickHeader(program, 0);
        // The locale's collation, not the byte order (which would put "A" and "B" first).
        QCOMPARE(ShownColumn(program, 0), (Texts{"a", "A", "b", "B"}));
        QCOMPARE(Indicator(program), std::make_pair(0, true));
        // A new column begins descending again, even though column 0 was last sorted ascending.
        ClickHeader(program, 1);
        QCOMPARE(ShownColumn(program, 1), (Texts{"/x/4/a.nif", "/x/3/b.nif", "/x/2/B.nif", "/x/1/A.nif"}));
        QCOMPARE(Indicator(program), std::make_pair(1, false));

        // Deleting rows leaves the header as it is; a language switch keeps the indicator.
        SelectRows(program, {0});
        program.Frame().RunCommand(cmdDeleteSelected);
        program.Frame().RunCommand(cmdGerman);
        QCOMPARE(Indicator(program), std::make_pair(1, false));
        QCOMPARE(program.View().ListControl().model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Pfad"));
    }

    void SelectionStaysWithItsRowsThroughSorting()
    {
        c_programFixture program;
        program.Start();
        AddRows(program, {{"c", "/c.nif"}, {"a", "/a.nif"}, {"d", "/d.nif"}, {"b", "/b.nif"}});
        // The list reads b, d, a, c, so rows 1 and 3 are d and c. Sorted descending they move to
        // rows 0 and 1; a selection kept by row number would now stand on c and a.
        SelectRows(program, {1, 3});
        QCOMPARE(SelectedEntries(program), (Texts{"/d.nif", "/c.nif"}));
        program.View().SortByColumn(0);
        QCOMPARE(ShownColumn(program, 0), (Texts{"d", "c", "b", "a"}));
        QCOMPARE(SelectedEntries(program), (Texts{"/d.nif", "/c.nif"}));
        const QModelIndexList shown = program.View().ListControl().selectionModel()->selectedRows();
        QCOMPARE(shown.size(), 2);
        // The highlight in the table has to move with the rows, just as the list's own selection
        // does.
        QVERIFY(program.View().ListControl().selectionModel()->isRowSelected(0, {}));
        QVERIFY(program.View().ListControl().selectionModel()->isRowSelected(1, {}));
    }

    void SelectAllAndNothingMarkEveryRow()
    {
        c_programFixture program;
        program.Start();
        AddRows(program, {{"a", "/a.nif"}, {"b", "/b.nif"}, {"c", "/c.nif"}});
        QVERIFY(program.Frame().RunCommand(cmdSelectAll));
        QCOMPARE(SelectedEntries(program).size(), std::size_t{3});
        // The command also gives the list the focus, which the accelerator test has to undo before
        // it sends its next key.
        QVERIFY(program.View().ListControl().hasFocus());
        QVERIFY(program.Frame().RunCommand(cmdSelectNothing));
        QVERIFY(SelectedEntries(program).empty());
        QVERIFY(program.View().ListControl().selectionModel()->selectedRows().isEmpty());
    }

    void DeleteSelectedRowsSaysWhatHappened()
    {
        c_programFixture program;
        program.Start();
        AddRows(program, {{"a", "/a.nif"}, {"b", "/b.nif"}, {"c", "/c.nif"}, {"d", "/d.nif"}});
        // With nothing selected the command removes no rows and explains itself in the status bar.
        program.Frame().RunCommand(cmdDeleteSelected);
        QCOMPARE(program.StatusText(), std::string("There is no selection"));
        QCOMPARE(program.View().List().RowCount(), 4);

        // The list reads d, c, b, a, so this marks d and b. Deleting by the old numbers from the
        // top down would take a instead of b once d had gone, and leave c and b.
        SelectRows(program, {0, 2});
        program.Frame().RunCommand(cmdDeleteSelected);
        QCOMPARE(ShownColumn(program, 0), (Texts{"c", "a"}));
        QCOMPARE(program.StatusText(), std::string("Data are deleted"));
        QVERIFY(program.View().ListControl().selectionModel()->selectedRows().isEmpty());
        // Deleting a selection asks no question, unlike deleting all rows.
        QVERIFY(program.questions.empty());

        // A deleted entry can be added again.
        QVERIFY(program.View().List().InsertTop("d", "/d.nif"));
    }

    void DeleteAllRowsAsksFirst()
    {
        c_programFixture program;
        program.Start();
        AddRows(program, {{"a", "/a.nif"}, {"b", "/b.nif"}});
        program.Frame().SetStatusText(QStringLiteral("before"));
        // The answers are used up in order: the first attempt is refused and the second accepted.
        program.answers = {false, true};
        program.Frame().RunCommand(cmdDeleteAll);
        QCOMPARE(program.questions.size(), std::size_t{1});
        QCOMPARE(program.questions[0].text, std::string("Delete entries"));
        QCOMPARE(program.questions[0].caption, std::string("Question"));
        QCOMPARE(program.View().List().RowCount(), 2);
        // A refusal must leave the status text alone, which is why it was set to a text of its
        // own.
        QCOMPARE(program.StatusText(), std::string("before"));

        program.Frame().RunCommand(cmdDeleteAll);
        QCOMPARE(program.View().List().RowCount(), 0);
        QCOMPARE(program.StatusText(), std::string("Data are deleted"));

        // On an empty list the view answers in the status bar and asks nothing.
        program.Frame().RunCommand(cmdGerman);
        // Called on the view itself, because the menu command is greyed while the list is empty.
        program.View().DeleteAllRows();
        QCOMPARE(program.StatusText(), std::string("Kein Daten vorhanden"));
        // Still two questions, both from the attempts above, so the empty list asked none.
        QCOMPARE(program.questions.size(), std::size_t{2});
        program.View().DeleteSelectedRows();
        QCOMPARE(program.StatusText(), std::string("Kein Eintrag markiert"));
    }

    void ColumnsFitTheirTextsAndTheLastReachesTheEdge()
    {
        c_programFixture program;
        program.Start();
        QTableView& list = program.View().ListControl();
        QHeaderView* header = list.horizontalHeader();
        AddRows(program, {{"short", "/s.nif"}});
        program.View().FitColumns();
        // Both texts are short here, so the last column has to stretch until the two together fill
        // the viewport exactly.
        QCOMPARE(header->sectionSize(0) + header->sectionSize(1), list.viewport()->width());

        const std::string longEntry = "/" + std::string(300, 'x') + "/quite_a_long_name_for_a_mesh.nif";
        // The path has over 300 characters and needs more room than the viewport offers, so the
        // column must follow its text and not the edge.
        AddRows(program, {{"quite_a_long_name_for_a_mesh", longEntry}});
        program.View().FitColumns();
        // Measured with the table's own font. A cell adds margins around its text, hence "at
        // least" and not an exact width.
        const QFontMetrics metrics(list.font());
        QVERIFY(header->sectionSize(0) >= metrics.horizontalAdvance(QStringLiteral("quite_a_long_name_for_a_mesh")));
        QVERIFY(header->sectionSize(1) >= metrics.horizontalAdvance(QString::fromStdString(longEntry)));
    }

    void FormKeepsTheGroupsAtTheBottomAndTheButtonRight()
    {
        c_programFixture program;
        program.Start();
        CmainView& view = program.View();
        QWidget* option = view.Control(CmainView::ctlOptionGroup);
        QWidget* grouping = view.Control(CmainView::ctlGroupingGroup);
        QWidget* button = view.Control(CmainView::ctlExtract);
        QWidget* list = view.Control(CmainView::ctlList);
        // bottom() is the last pixel row inside the rectangle, so adding one gives the edge that
        // meets the height of the form.
        QCOMPARE(option->geometry().bottom() + 1, view.height());
        // Three pixels stay free between the list and the group below it.
        QCOMPARE(list->geometry().bottom() + 1, option->y() - 3);
        QCOMPARE(list->width(), view.width());
        QCOMPARE(button->geometry().right() + 1, view.width());
        // The distance from the first to the last box is the same in both groups, so their lines
        // run level.
        QCOMPARE(view.Control(CmainView::ctlMeshes)->y() - view.Control(CmainView::ctlNifName)->y(),
                 view.Control(CmainView::ctlGlowMap)->y() - view.Control(CmainView::ctlTexture)->y());

        // Too narrow for the button beside the grouping box: it stays where it was.
        const int lastX = button->x();
        // One pixel short of enough: the button would start at this width less its own, which is
        // the last pixel column of the grouping box, so the two would overlap.
        view.resize(grouping->geometry().right() + button->width(), 300);
        QCOMPARE(button->x(), lastX);
        QCOMPARE(list->width(), view.width());
        QCOMPARE(option->geometry().bottom() + 1, 300);
        QCOMPARE(button->geometry().bottom(), option->geometry().bottom());
        // With room again, the button must return to the right edge and not stay where it was
        // held.
        view.resize(900, 400);
        QCOMPARE(button->geometry().right() + 1, 900);
    }
};

// moc's output follows the class it describes, since it needs the full definition above.
QM_UI_TEST_MAIN(ListTest)
#include "list_test.moc"
