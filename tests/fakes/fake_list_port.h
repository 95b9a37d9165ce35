#pragma once

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "present/list_presenter.h"
#include "present/ports.h"
#include "present/window_texts.h"
#include "tests/fakes/port_log.h"

// The form for tests: keeps the rows, texts and marks it shows, read back from the list
// presenter as a window reads them when told they changed, and acts as the user on it.
class c_fakeListPort final : public c_listPort {
public:
    struct c_shownRow {
        std::string name;
        std::string path;
        bool selected = false;
        bool operator==(const c_shownRow&) const = default;
    };

    explicit c_fakeListPort(c_portLog& portLog) : log(portLog) {}

    void Attach(c_listPresenter& listPresenter) { presenter = &listPresenter; }

    void Relabel() override
    {
        log.Add("list.Relabel");
        placeholder = WindowText(c_text::filterPlaceholder);
        extractButton = WindowText(c_text::extractButton);
        for (int box = 0; box < c_listPresenter::kCheckBoxCount; ++box) {
            boxTexts[static_cast<std::size_t>(box)] = presenter->CheckBoxText(box);
        }
        ReadHeader();
    }

    void RowsReset() override
    {
        log.Add("list.RowsReset");
        rows = ReadRows();
    }

    void RowAdded(bool shown) override
    {
        log.Add(shown ? "list.RowAdded shown" : "list.RowAdded hidden");
        if (shown) {
            rows.insert(rows.begin(), ReadRow(0));
        }
    }

    void SelectionChanged() override
    {
        log.Add("list.SelectionChanged");
        for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
            rows[static_cast<std::size_t>(row)].selected = presenter->IsShownSelected(row);
        }
    }

    void HeaderChanged() override
    {
        log.Add("list.HeaderChanged");
        ReadHeader();
    }

    void CountChanged() override
    {
        log.Add("list.CountChanged");
        countText = presenter->CountText();
    }

    void FitColumns() override
    {
        log.Add("list.FitColumns");
    }

    void FocusList() override
    {
        log.Add("list.FocusList");
        ++focused;
    }

    void ScrollToRow(int shownRow) override
    {
        log.Add("list.ScrollToRow " + std::to_string(shownRow));
        scrolledTo.push_back(shownRow);
    }

    void OptionsChanged() override
    {
        log.Add("list.OptionsChanged");
        for (int box = 0; box < c_listPresenter::kCheckBoxCount; ++box) {
            boxStates[static_cast<std::size_t>(box)] = presenter->CheckBoxChecked(box);
        }
    }

    void SetFilterText(const std::string& text) override
    {
        log.Add("list.SetFilterText " + text);
        // Set from the presentation: not told back as typed.
        filterText = text;
    }

    // The user types the whole text into the filter box.
    void TypeFilter(const std::string& text)
    {
        filterText = text;
        presenter->SetFilter(text);
    }

    // The user makes exactly these shown rows the selection.
    void SelectOnly(const std::set<int>& shownRows)
    {
        std::vector<c_listPresenter::c_rowRange> deselected;
        std::vector<c_listPresenter::c_rowRange> selected;
        for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
            const bool wanted = shownRows.contains(row);
            if (wanted != rows[static_cast<std::size_t>(row)].selected) {
                (wanted ? selected : deselected).push_back({row, row});
                rows[static_cast<std::size_t>(row)].selected = wanted;
            }
        }
        presenter->ChangeSelection(deselected, selected);
    }

    void ClickHeader(int column) { presenter->SortByColumn(column); }

    // The rows as the presenter has them now: what the window shows must be the same.
    std::vector<c_shownRow> ReadRows() const
    {
        std::vector<c_shownRow> read;
        for (int row = 0; row < presenter->ShownRowCount(); ++row) {
            read.push_back(ReadRow(row));
        }
        return read;
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const c_shownRow& row : rows) {
            names.push_back(row.name);
        }
        return names;
    }

    std::vector<int> Selected() const
    {
        std::vector<int> selected;
        for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
            if (rows[static_cast<std::size_t>(row)].selected) {
                selected.push_back(row);
            }
        }
        return selected;
    }

    std::vector<c_shownRow> rows;
    std::array<std::string, 2> headers;
    // The column with the sort indicator (-1: none) and whether it shows ascending order.
    int indicatorColumn = -1;
    bool indicatorAscending = true;
    std::array<std::string, c_listPresenter::kCheckBoxCount> boxTexts;
    std::array<bool, c_listPresenter::kCheckBoxCount> boxStates{};
    std::string placeholder;
    std::string extractButton;
    std::string countText;
    std::string filterText;
    std::vector<int> scrolledTo;
    int focused = 0;

private:
    c_shownRow ReadRow(int shownRow) const
    {
        return {presenter->CellText(shownRow, 0), presenter->CellText(shownRow, 1), presenter->IsShownSelected(shownRow)};
    }

    void ReadHeader()
    {
        headers = {presenter->HeaderText(0), presenter->HeaderText(1)};
        indicatorColumn = presenter->SortColumn();
        indicatorAscending = presenter->SortAscending();
    }

    c_portLog& log;
    c_listPresenter* presenter = nullptr;
};
