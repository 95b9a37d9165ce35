#pragma once

#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

// Told before and after the list changes, so that a view can follow it.
class c_nifListObserver {
public:
    virtual ~c_nifListObserver() = default;
    virtual void BeginInsertTop() = 0;
    virtual void EndInsertTop() = 0;
    virtual void BeginReset() = 0;
    virtual void EndReset() = 0;
};

// The NIF list: rows of two texts, column 0 the NIF's name and column 1 its NIF list
// entry. New rows go on top; no two rows hold the same entry (compared byte for byte).
class c_nifList {
public:
    int RowCount() const { return static_cast<int>(rows.size()); }
    const std::string& Text(int row, int column) const;
    bool Contains(const std::string& entry) const { return entries.count(entry) != 0; }

    // False, and nothing changes, when a row already holds the entry.
    bool InsertTop(std::string name, const std::string& entry);
    // Makes room for that many rows in all, so that a long fill does not regrow.
    void Reserve(int rowCount);

    bool IsSelected(int row) const;
    void SetSelected(int row, bool selected);
    void SelectAll(bool selected);
    // Returns how many rows were deleted.
    int DeleteSelected();
    void DeleteAll();

    // Sorts by the texts of one column with the user's locale collation (case-sensitive);
    // remembers column and direction for the header.
    void Sort(int column, bool ascending);

    // Column of the last sort, -1 when not sorted since rows were last added.
    int sortColumn = -1;
    bool sortAscending = true;

    void SetObserver(c_nifListObserver* listObserver) { observer = listObserver; }

private:
    struct c_row {
        std::string name;
        const std::string* entry;  // the row's text in `entries`
        bool selected = false;
    };
    // Stored bottom row first, so that inserting on top is an append.
    std::vector<c_row> rows;
    // Each entry text is kept once, here; its place does not move while it is listed.
    std::unordered_set<std::string> entries;
    c_nifListObserver* observer = nullptr;

    const c_row& At(int row) const;
    c_row& At(int row);
    void BeginReset();
    void EndReset();
};
