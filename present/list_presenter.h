#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "browse/nif_list.h"
#include "present/ports.h"
#include "present/row_filter.h"


// The form's rules: the NIF list's shown rows, sort, filter and count, the selection and
// what Delete does with it, and the check boxes bound to the settings.
class c_listPresenter final : private c_nifListObserver {
public:
    // The check boxes, in the order the form shows them: the kinds, then the groupings.
    static constexpr int kCheckBoxCount = 6;
    static constexpr int kKindBoxes = 3;

    c_listPresenter(c_listPort& list, c_windowThreadPort& thread);
    ~c_listPresenter() override;
    c_listPresenter(const c_listPresenter&) = delete;
    c_listPresenter& operator=(const c_listPresenter&) = delete;

    c_nifList& List() { return nifList; }
    const c_nifList& List() const { return nifList; }

    // The rows as shown, filtered or not.
    int ShownRowCount() const;
    std::string CellText(int shownRow, int column) const;
    // The core list's row of a shown row.
    int ListRow(int shownRow) const { return filter.Active() ? filter.ListRow(shownRow) : shownRow; }

    std::string HeaderText(int column) const;
    // Column of the last sort (-1: none since rows were last added) and its direction.
    int SortColumn() const { return nifList.sortColumn; }
    bool SortAscending() const { return nifList.sortAscending; }
    // A click on a header: sorts by that column, the direction turned each time.
    void SortByColumn(int column);

    // Shows only the rows whose name or path contains the text, ignoring case. Hidden rows
    // leave the selection, so that Delete and the inspector act on what is seen; the view
    // scrolls to the first selected row that is still shown.
    void SetFilter(const std::string& text);
    bool Filtering() const { return filter.Active(); }
    // "n NIFs", or "n of N NIFs" while filtering.
    std::string CountText() const;

    // The view's selection changed: the shown rows of the first ranges were deselected, those
    // of the second selected.
    struct c_rowRange {
        int first;
        int last;
    };
    void ChangeSelection(const std::vector<c_rowRange>& deselected, const std::vector<c_rowRange>& selected);
    bool IsShownSelected(int shownRow) const { return nifList.IsSelected(ListRow(shownRow)); }
    void SelectAllRows();
    void SelectNoRows();
    void DeleteSelectedRows();
    // Asks first.
    void DeleteAllRows();
    // The entry of the one selected row; empty when none or several are selected.
    const std::string& SingleEntry() const { return singleEntry; }

    std::string CheckBoxText(int box) const;
    bool CheckBoxChecked(int box) const;
    // The bound setting becomes the box's state at once.
    void CheckBoxClicked(int box, bool checked);

    // Told when the single selected entry changes, and when a check box was clicked.
    std::function<void()> singleEntryChanged;
    std::function<void()> optionsChanged;

private:
    void BeginInsertTop() override {}
    void EndInsertTop() override;
    void BeginReset() override {}
    void EndReset() override;
    void TellSingleEntry();
    // The count is shown anew once however many rows came at one go.
    void CountLater();

    c_listPort& port;
    c_windowThreadPort& windowThread;
    c_nifList nifList;
    c_rowFilter filter;
    std::string singleEntry;
    bool countPending = false;
};
