/*
 * Checks the list as the window shows it against the list the presenter keeps, while rows are
 * sorted, filtered, added, selected and deleted. The window's list passes clicks, typing and
 * selections to the presenter, which answers by changing rows, count text, sort indicator and
 * inspector. Row numbers given to the window count the rows shown, from the top, and rows added
 * later stand above earlier ones. The count text may lag behind a change until the pending work of
 * window.thread has run.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/app_state.h"
#include "present/commands.h"
#include "tests/present/presenter_fixture.h"

namespace {

using Texts = std::vector<std::string>;
using Rows = std::vector<std::pair<std::string, std::string>>;

class List : public c_presenterTest {
protected:
    // The rows the window shows are those the presenter has, marks included.
    void ExpectInStep()
    {
        // Compares the rows the window holds with a fresh read, so a change it was not told about
        // shows up as a difference.
        EXPECT_EQ(window.list.rows, window.list.ReadRows());
    }

    // Collects the paths of the selected rows from the presenter's own list, in row order. Paths
    // are used because row numbers change with sorting and filtering.
    std::vector<std::string> SelectedEntries()
    {
        std::vector<std::string> entries;
        const c_nifList& rows = presenter->List().List();
        for (int row = 0; row < rows.RowCount(); ++row) {
            if (rows.IsSelected(row)) {
                entries.push_back(rows.Text(row, 1));
            }
        }
        return entries;
    }
};

TEST_F(List, HeaderClicksTurnTheDirectionAndTheIndicatorFollows)
{
    Start();
    AddRows({{"a", "/x/2/a.nif"}, {"c", "/x/1/c.nif"}, {"b", "/x/3/b.nif"}});
    // The rows stand as b, c, a, so row 2 is a, the row whose path the loop expects to stay
    // selected.
    window.list.SelectOnly({2});
    // A column of -1 means that no header carries the indicator.
    EXPECT_EQ(window.list.indicatorColumn, -1);

    // One header click and what it must lead to. The first click sorts descending. The third goes
    // to the path column, where /x/3, /x/2, /x/1 gives b, a, c, again descending because two
    // clicks came before it.
    struct c_click {
        int column;
        Texts names;
        bool ascending;
    };
    // The direction turns with every click, whichever column was clicked before.
    const c_click clicks[] = {
        {0, {"c", "b", "a"}, false},
        {0, {"a", "b", "c"}, true},
        {1, {"b", "a", "c"}, false},
        {1, {"c", "a", "b"}, true},
    };
    for (const c_click& click : clicks) {
        window.list.ClickHeader(click.column);
        EXPECT_EQ(window.list.Names(), click.names) << click.column;
        EXPECT_EQ(window.list.indicatorColumn, click.column);
        EXPECT_EQ(window.list.indicatorAscending, click.ascending);
        // The selection stays with its row.
        EXPECT_EQ(SelectedEntries(), Texts{"/x/2/a.nif"});
        ExpectInStep();
    }

    // Deleting rows and switching the language keep the indicator.
    presenter->RunCommand(cmdDeleteSelected);
    presenter->RunCommand(cmdGerman);
    // Row a was selected and is gone; c and b keep the ascending order of their paths, /x/1 before
    // /x/3.
    EXPECT_EQ(window.list.Names(), (Texts{"c", "b"}));
    EXPECT_EQ(window.list.indicatorColumn, 1);
    EXPECT_TRUE(window.list.indicatorAscending);
    EXPECT_EQ(window.list.headers[1], "Pfad");

    // Rows that Read Nif-File adds end the sorted state.
    const std::string dropped = root.WriteFile("more/z.nif", "");
    // The new row goes on top instead of to its sorted place, so the indicator has to go: the
    // order no longer matches it.
    presenter->Dropped({dropped});
    EXPECT_EQ(window.list.Names(), (Texts{"z", "c", "b"}));
    EXPECT_EQ(window.list.indicatorColumn, -1);
}

// Rows whose name or path holds the text, letter case aside, in any script; names and
// paths read from archives in Windows-1252 are matched as they are shown.
struct c_filterCase {
    const char* name;
    // Typed into the filter box; empty means no filter.
    const char* text;
    // Expected names from top to bottom, in UTF-8 even for rows stored in Windows-1252.
    Texts shown;
};

void PrintTo(const c_filterCase& filter, std::ostream* out)
{
    *out << filter.name;
}

// Derives from List to share ExpectInStep; the second base supplies GetParam.
class Filter : public List, public ::testing::WithParamInterface<c_filterCase> {};

TEST_P(Filter, ShowsTheRowsWhoseNameOrPathHoldsTheText)
{
    Start();
    // The rows differ in where a text can match: cuirass has iron in a folder name alone, Lantern
    // has its name nowhere in its path, and the last row holds the single byte C4 in place of a
    // UTF-8 pair.
    AddRows({{"cuirass", "/d/Meshes/Armor/Iron/cuirass.nif"},
             {"IronPot", "/d/meshes/clutter/ironpot.nif"},
             {"\xC3\x84pfel", "/d/meshes/food/\xC3\x84pfel.nif"},
             {"\xD0\xA8\xD0\xBB\xD0\xB5\xD0\xBC", "/d/meshes/\xD0\x94\xD0\xBE\xD1\x81\xD0\xBF\xD0\xB5\xD1\x85\xD0\xB8/\xD1\x88\xD0\xBB\xD0\xB5\xD0\xBC.nif"},
             {"Lantern", "/d/meshes/x17.nif"},
             {"\xC4rmel", "/d/Oblivion - Meshes:bsa\\meshes\\\xC4rmel.nif"}});
    window.list.TypeFilter(GetParam().text);
    EXPECT_EQ(window.list.Names(), GetParam().shown);
    const std::string all = "6";
    // An empty filter gives 6 NIFs; any other text gives the form with two numbers, down to 0 of 6
    // NIFs when nothing matches.
    EXPECT_EQ(window.list.countText, GetParam().text[0] == '\0' ? all + " NIFs"
                                                                : std::to_string(GetParam().shown.size()) + " of " + all + " NIFs");
    ExpectInStep();
}

// The reverse of the order in which the test adds the rows. It has to stand before kFilterCases,
// which copies it during initialization.
const Texts kAllRows = {"\xC3\x84rmel", "Lantern", "\xD0\xA8\xD0\xBB\xD0\xB5\xD0\xBC", "\xC3\x84pfel", "IronPot", "cuirass"};

// iRo finds IronPot by its name and cuirass by its folder. The umlaut and Cyrillic cases need more
// than ASCII case folding, since upper and lower case differ in bytes above 7F, such as C3 84 and
// C3 A4.
const c_filterCase kFilterCases[] = {
    {"Empty", "", kAllRows},
    {"NameOrPathAnyCase", "iRo", {"IronPot", "cuirass"}},
    {"WholeName", "IRONPOT", {"IronPot"}},
    {"UmlautLower", "\xC3\xA4pf", {"\xC3\x84pfel"}},
    {"UmlautUpper", "\xC3\x84PFEL", {"\xC3\x84pfel"}},
    {"CyrillicName", "\xD1\x88\xD0\x9B\xD0\x95\xD0\xBC", {"\xD0\xA8\xD0\xBB\xD0\xB5\xD0\xBC"}},
    {"CyrillicFolder", "\xD0\xB4\xD0\x9E\xD0\xA1", {"\xD0\xA8\xD0\xBB\xD0\xB5\xD0\xBC"}},
    {"NameNotInPath", "LANT", {"Lantern"}},
    {"ArchiveNameIn1252", "\xC3\xA4rm", {"\xC3\x84rmel"}},
    {"AcrossFolders", "meshes/clutter", {"IronPot"}},
    {"ArchivePath", ":BSA\\MESHES", {"\xC3\x84rmel"}},
    {"Nothing", "helmet", {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Filter, ::testing::ValuesIn(kFilterCases),
                         [](const ::testing::TestParamInfo<c_filterCase>& named) { return std::string(named.param.name); });

TEST_F(List, CountSaysHowManyRowsAreShownInEitherLanguage)
{
    Start();
    EXPECT_EQ(window.list.countText, "0 NIFs");
    AddRows({{"a", "/a.nif"}});
    // One row takes the singular; 0 and 2 take the plural.
    EXPECT_EQ(window.list.countText, "1 NIF");
    AddRows({{"b", "/b.nif"}});
    EXPECT_EQ(window.list.countText, "2 NIFs");
    window.list.TypeFilter("b");
    EXPECT_EQ(window.list.countText, "1 of 2 NIFs");
    presenter->Execute(cmdGerman);
    EXPECT_EQ(window.list.countText, "1 von 2 NIFs");
    window.list.TypeFilter("");
    EXPECT_EQ(window.list.countText, "2 NIFs");
}

TEST_F(List, RowsAddedWhileFilteringShowOnTopWhenTheyMatch)
{
    Start();
    AddRows({{"cuirass", "/d/iron/cuirass.nif"}, {"bowl", "/d/clutter/bowl.nif"}, {"IronPot", "/d/clutter/ironpot.nif"}});
    window.list.TypeFilter("iron");
    EXPECT_EQ(window.list.Names(), (Texts{"IronPot", "cuirass"}));

    // Rows that come at one go are counted once they are all there.
    c_nifList& rows = presenter->List().List();
    // Inserted straight into the presenter's list, so the update of the count is still pending
    // when the test looks.
    rows.InsertTop("ironbar", "/d/ironbar.nif");
    rows.InsertTop("broom", "/d/broom.nif");
    rows.InsertTop("IRONMAN", "/d/x.nif");
    EXPECT_EQ(window.list.Names(), (Texts{"IRONMAN", "ironbar", "IronPot", "cuirass"}));
    // Of the three new rows only broom fails the filter, in name and in path.
    EXPECT_EQ(window.log.Count("list.RowAdded hidden"), 1);
    ExpectInStep();
    // Three insertions leave a single pending update, so the rows are counted once and not three
    // times.
    EXPECT_EQ(window.thread.Pending(), 1);
    window.thread.RunPending();
    // The filter matches 4 rows; broom and bowl make up the rest of the 6.
    EXPECT_EQ(window.list.countText, "4 of 6 NIFs");

    // Sorted and filtered; then every row again.
    window.list.ClickHeader(0);
    // The first click sorts descending by character code, so small letters come before capitals:
    // ironbar, cuirass, then IronPot before IRONMAN because r is above R. Unlike the filter,
    // sorting heeds letter case.
    EXPECT_EQ(window.list.Names(), (Texts{"ironbar", "cuirass", "IronPot", "IRONMAN"}));
    ExpectInStep();
    rows.InsertTop("iron2", "/d/iron2.nif");
    // Sorted descending, iron2 would stand below ironbar; new rows go on top all the same.
    EXPECT_EQ(window.list.Names().front(), "iron2");
    ExpectInStep();
    window.list.TypeFilter("");
    // Three rows from AddRows and four inserted one by one.
    EXPECT_EQ(window.list.rows.size(), 7u);
    ExpectInStep();
}

TEST_F(List, HiddenRowsLeaveTheSelection)
{
    Start();
    AddRows({{"apple", "/d/apple.nif"}, {"pear", "/d/pear.nif"}, {"apricot", "/d/apricot.nif"}, {"plum", "/d/plum.nif"}});
    // Shown: plum, apricot, pear, apple.
    window.list.SelectOnly({0, 1});
    // Rows 0 and 1 were plum and apricot. The filter hides plum, which drops out of the selection,
    // and apricot moves up to row 0.
    window.list.TypeFilter("ap");
    EXPECT_EQ(SelectedEntries(), Texts{"/d/apricot.nif"});
    EXPECT_EQ(window.list.Selected(), (std::vector<int>{0}));

    // Select All takes the rows seen, Delete deletes them, and nothing hidden goes.
    presenter->RunCommand(cmdSelectAll);
    EXPECT_EQ(SelectedEntries(), (Texts{"/d/apricot.nif", "/d/apple.nif"}));
    presenter->RunCommand(cmdDeleteSelected);
    EXPECT_EQ(window.frame.StatusText(), "Data are deleted");
    EXPECT_TRUE(window.list.rows.empty());
    window.list.TypeFilter("");
    // The rows hidden during the deletion are still there, and showing them again does not select
    // them.
    EXPECT_EQ(window.list.Names(), (Texts{"plum", "pear"}));
    EXPECT_TRUE(SelectedEntries().empty());
    ExpectInStep();
}

TEST_F(List, TheViewScrollsToTheFirstSelectedRowStillShown)
{
    Start();
    AddRows({{"epsilon", "/e.nif"}, {"delta", "/d.nif"}, {"gamma", "/g.nif"}, {"beta", "/b.nif"}, {"alpha", "/a.nif"}});
    // The rows read alpha, beta, gamma, delta, epsilon, so this selects delta and epsilon. Of
    // these only delta passes the filter ta, as row 1.
    window.list.SelectOnly({3, 4});
    window.list.TypeFilter("ta");
    EXPECT_EQ(window.list.Names(), (Texts{"beta", "delta"}));
    EXPECT_EQ(window.list.scrolledTo, (std::vector<int>{1}));

    // The selected rows hidden, they leave the selection: nothing to scroll to any more.
    window.list.TypeFilter("lph");
    window.list.TypeFilter("");
    // Still the one entry from before: neither filter change scrolled the view.
    EXPECT_EQ(window.list.scrolledTo, (std::vector<int>{1}));
    EXPECT_TRUE(SelectedEntries().empty());
}

TEST_F(List, DeleteAllAsksInTheLanguageShownAndNoKeepsEverything)
{
    Start();
    AddRows({{"a", "/a.nif"}, {"b", "/b.nif"}});
    presenter->Execute(cmdGerman);
    presenter->RunCommand(cmdDeleteSelected);
    EXPECT_EQ(window.frame.StatusText(), "Kein Eintrag markiert");
    // One answer for each of the two cmdDeleteAll runs, No and then Yes. The deletion without a
    // selection above asked nothing and so used up none.
    window.dialogs.answers = {false, true};
    presenter->RunCommand(cmdDeleteAll);
    ASSERT_EQ(window.dialogs.questions.size(), 1u);
    const c_question& question = window.dialogs.questions[0];
    EXPECT_EQ(question.text, "Sollen die Einträge gelöscht werden");
    EXPECT_EQ(question.caption, "Frage");
    EXPECT_EQ(question.yes, "Ja");
    EXPECT_EQ(question.no, "Nein");
    EXPECT_EQ(window.list.rows.size(), 2u);
    // No also leaves the status text as it was.
    EXPECT_EQ(window.frame.StatusText(), "Kein Eintrag markiert");

    presenter->RunCommand(cmdDeleteAll);
    EXPECT_TRUE(window.list.rows.empty());
    EXPECT_EQ(window.frame.StatusText(), "Daten wurden gelöscht");
    // The count is brought up to date by pending work, which has to run before the text can be
    // checked.
    window.thread.RunPending();
    EXPECT_EQ(window.list.countText, "0 NIFs");

    // Nothing left: said in the status bar, nothing asked.
    presenter->List().DeleteAllRows();
    EXPECT_EQ(window.frame.StatusText(), "Kein Daten vorhanden");
    // Still the two questions from the commands above.
    EXPECT_EQ(window.dialogs.questions.size(), 2u);
}

TEST_F(List, OnlyASingleSelectedRowSeenReachesTheInspector)
{
    const std::string data = UseGameData();
    Start();
    // Added last, a is row 0 and top is row 1.
    AddRows({{"top", data + "top.nif"}, {"a", data + "a.nif"}});
    const std::string hint = "Select one row of the list to see where Extract takes its textures from.";
    window.list.SelectOnly({1});
    EXPECT_TRUE(window.inspector.title.starts_with("top.nif")) << window.inspector.title;
    window.list.SelectOnly({0, 1});
    EXPECT_EQ(window.inspector.title, hint);
    window.list.SelectOnly({0});
    EXPECT_TRUE(window.inspector.title.starts_with("a.nif")) << window.inspector.title;
    // Hidden by the filter, the row leaves the selection and the inspector.
    window.list.TypeFilter("top");
    // Row a was the one selected; hiding it leaves nothing selected, which shows the same hint as
    // two selected rows.
    EXPECT_EQ(window.inspector.title, hint);
    presenter->RunCommand(cmdSelectAll);
    // Select All takes just the one row shown, and that counts as a single selection.
    EXPECT_TRUE(window.inspector.title.starts_with("top.nif")) << window.inspector.title;
}

}  // namespace
