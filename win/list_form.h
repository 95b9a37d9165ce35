#pragma once

#include <array>
#include <optional>

#include <windows.h>
#include <commctrl.h>

#include "present/list_presenter.h"
#include "present/ports.h"
#include "win/column_widths.h"
#include "win/window_ids.h"

class c_mainPresenter;
class c_uiMetrics;
class c_windowThreadPort;

// The form on the right: the filter box with the row count beside it, the NIF list (a
// virtual list view that asks the presentation for every cell), the option and grouping
// check boxes and the Extract button. Its controls are children of the main window, which
// passes their notifications and commands here.
class c_listForm final : public c_listPort {
public:
    c_listForm(HWND window, c_windowThreadPort& thread);

    void Connect(c_mainPresenter& mainPresenter);
    HWND List() const { return list; }
    HWND FilterBox() const { return filter; }
    // Lays the controls out in this part of the window.
    void Layout(const RECT& area, const c_uiMetrics& metrics);
    void SetFont(HFONT font);
    std::optional<LRESULT> Notify(const NMHDR& header);
    bool Command(int id, int code);

    void Relabel() override;
    void RowsReset() override;
    void RowInsertedTop() override;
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
    void Relayout();

    HWND filter;
    HWND count;
    HWND list;
    HWND optionGroup;
    HWND groupingGroup;
    std::array<HWND, c_listPresenter::kCheckBoxCount> checkBoxes{};
    HWND extract;
    c_windowThreadPort& windowThread;
    c_mainPresenter* presenter = nullptr;
    const c_uiMetrics* shownMetrics = nullptr;
    RECT shownArea{};
    c_columnWidths widths;
    // Set while the form itself changes the list's selection or the filter's text: the
    // control's echo is not the user's.
    bool echoing = false;
    // Rows added on top shift the list's own selection marks; they are set again once the
    // rows of one go have come.
    bool selectionPending = false;
};
