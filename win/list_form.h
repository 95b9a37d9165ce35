#pragma once

#include <array>
#include <functional>
#include <optional>

#include <windows.h>
#include <commctrl.h>

#include "present/list_presenter.h"
#include "present/ports.h"
#include "win/column_widths.h"
#include "win/window_ids.h"

class c_mainPresenter;
class c_uiMetrics;

// The form on the right: the filter box with the row count beside it, the NIF list (a
// virtual list view that asks the presentation for every cell), the option and grouping
// check boxes and the Extract button. Its controls are children of the main window, which
// passes their notifications and commands here.
class c_listForm final : public c_listPort {
public:
    // later asks for a Flush once the event being handled has ended.
    c_listForm(HWND window, std::function<void()> later);

    void Connect(c_mainPresenter& mainPresenter);
    // Rows added on top are shown, with their selection marks, when Flush is next called: a
    // long fill adds one at a time.
    void Flush();
    HWND List() const { return list; }
    HWND FilterBox() const { return filter; }
    // Lays the controls out in this part of the window.
    void Layout(const RECT& area, const c_uiMetrics& metrics);
    void SetFont(HFONT font);
    std::optional<LRESULT> Notify(const NMHDR& header);
    bool Command(int id, int code);

    void Relabel() override;
    void RowsReset() override;
    void RowAdded(bool shown) override;
    void SelectionChanged() override;
    void HeaderChanged() override;
    void CountChanged() override;
    void FitColumns() override;
    void FocusList() override;
    void ScrollToRow(int shownRow) override;
    void OptionsChanged() override;
    void SetFilterText(const std::string& text) override;

private:
    c_listPresenter& Rows() const;
    void ShowSelection();
    void TellSelection(c_listPresenter::c_rowRange rows, bool selected);
    void Relayout();

    HWND filter;
    HWND count;
    HWND list;
    HWND optionGroup;
    HWND groupingGroup;
    std::array<HWND, c_listPresenter::kCheckBoxCount> checkBoxes{};
    HWND extract;
    std::function<void()> flushLater;
    c_mainPresenter* presenter = nullptr;
    const c_uiMetrics* shownMetrics = nullptr;
    RECT shownArea{};
    c_columnWidths widths;
    // Set while the form itself changes the list's selection or the filter's text: the
    // control's echo is not the user's.
    bool echoing = false;
    bool rowsPending = false;
};
