/*
 * Checks a two-column list of names and paths: InsertTop puts a row at index 0 and refuses a
 * repeated entry, DeleteSelected drops the marked rows, and Sort reorders the rows in either
 * direction. Column reads one column from top to bottom, so the tests compare whole orders instead
 * of single cells. Collation is process-wide state, so the sorting tests set LC_COLLATE
 * themselves.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "browse/nif_list.h"

namespace {

std::vector<std::string> Column(const c_nifList& list, int column)
{
    std::vector<std::string> texts;
    for (int row = 0; row < list.RowCount(); ++row) {
        texts.push_back(list.Text(row, column));
    }
    return texts;
}

TEST(NifList, NewRowsGoOnTopAndRepeatsAreRefused)
{
    c_nifList list;
    EXPECT_TRUE(list.InsertTop("a", "/d/a.nif"));
    EXPECT_TRUE(list.InsertTop("b", "/d/b.nif"));
    EXPECT_FALSE(list.InsertTop("a", "/d/a.nif"));
    EXPECT_TRUE(list.InsertTop("A", "/d/A.nif"));  // identity is byte for byte
    EXPECT_EQ(Column(list, 1), (std::vector<std::string>{"/d/A.nif", "/d/b.nif", "/d/a.nif"}));
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"A", "b", "a"}));
}

TEST(NifList, DeleteSelectedKeepsTheRestAndForgetsTheDeletedEntries)
{
    c_nifList list;
    for (const char* name : {"a", "b", "c", "d"}) {
        list.InsertTop(name, std::string("/") + name + ".nif");
    }
    // Inserting a to d leaves the rows as d, c, b, a, so rows 0 and 2 are d and b.
    list.SetSelected(0, true);  // d
    list.SetSelected(2, true);  // b
    EXPECT_EQ(list.DeleteSelected(), 2);
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"c", "a"}));
    EXPECT_EQ(list.DeleteSelected(), 0);
    // The path of a deleted row must be free again, or this insert would be refused as a repeat.
    EXPECT_TRUE(list.InsertTop("d", "/d.nif"));
    list.DeleteAll();
    EXPECT_EQ(list.RowCount(), 0);
    EXPECT_FALSE(list.Contains("/a.nif"));
}

TEST(NifList, SortFollowsDirectionAndRemembersIt)
{
    std::setlocale(LC_COLLATE, "C");
    c_nifList list;
    for (const char* name : {"b", "c", "a"}) {
        list.InsertTop(name, std::string("/") + name + ".nif");
    }
    list.Sort(0, false);
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"c", "b", "a"}));
    list.Sort(1, true);
    EXPECT_EQ(Column(list, 1), (std::vector<std::string>{"/a.nif", "/b.nif", "/c.nif"}));
    EXPECT_EQ(list.sortColumn, 1);
    EXPECT_TRUE(list.sortAscending);
}

TEST(NifList, SortUsesTheLocaleCollationNotByteOrder)
{
    if (std::setlocale(LC_COLLATE, "en_US.UTF-8") == nullptr) {
        GTEST_SKIP() << "locale en_US.UTF-8 is not installed";
    }
    c_nifList list;
    for (const char* name : {"b", "B", "a", "A"}) {
        list.InsertTop(name, std::string("/") + name + ".nif");
    }
    // Plain byte order would give A, B, a, b, because capitals have the lower codes.
    list.Sort(0, true);
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"a", "A", "b", "B"}));
    // Later tests in the same process would otherwise inherit this collation.
    std::setlocale(LC_COLLATE, "C");
}

}  // namespace
