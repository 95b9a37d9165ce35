#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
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
    bool Contains(const std::string& entry) const;
    // Column 1 of every row, from the top.
    std::vector<std::string> Entries() const;

    // False, and nothing changes, when a row already holds the entry.
    bool InsertTop(std::string name, std::string_view entry);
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
        std::string entry;
        std::size_t hash;  // of entry
        bool selected = false;
    };
    // Stored bottom row first, so that inserting on top is an append.
    std::vector<c_row> rows;
    // The duplicate check: an open-addressing hash table of stored row numbers plus one
    // (0 marks a free slot), at most half full. Rebuilt when rows move.
    std::vector<std::uint32_t> entrySlots;
    c_nifListObserver* observer = nullptr;

    const c_row& At(int row) const;
    c_row& At(int row);
    // The slot that holds entry, or the free slot where it belongs.
    std::size_t FindSlot(std::string_view entry, std::size_t hash) const;
    // Makes the table big enough for rowCount rows and fills it from the rows.
    void RebuildIndex(std::size_t rowCount);
    void BeginReset();
    void EndReset();
};
