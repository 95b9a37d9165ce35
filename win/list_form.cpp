/*
 * Builds the controls of the form, places them and carries events between them and the
 * presentation. What the user does comes in through Notify and Command and goes on to the
 * presenter; changes come back through the port methods, such as RowsReset and CountChanged, which
 * bring the controls up to date. Connect has to run first, since Rows dereferences the presenter.
 * While echoing is set, notifications raised by the form's own changes are not passed on. Relayout
 * repeats the last Layout when a text has changed its width.
 */
#include "win/list_form.h"

#include <algorithm>
#include <cwchar>
#include <utility>

#include "present/main_presenter.h"
#include "present/window_texts.h"
#include "support/wide_text.h"
#include "win/control_text.h"
#include "win/group_box.h"
#include "win/ui_metrics.h"

namespace {

HWND Control(HWND window, const wchar_t* kind, DWORD style, int id, DWORD extended = 0)
{
    return CreateWindowExW(extended, kind, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, window,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

// A narrow or low window can lead to negative sizes, which become 0 here. The stacking order is
// left alone, so the group boxes stay where PutUnder has put them.
void Place(HWND control, int x, int y, int width, int height)
{
    SetWindowPos(control, nullptr, x, y, std::max(0, width), std::max(0, height), SWP_NOZORDER | SWP_NOACTIVATE);
}

int TextWidth(const c_uiMetrics& metrics, HWND control)
{
    const std::wstring text = WideFromUtf8(ControlText(control));
    return metrics.TextWidth(text.c_str(), static_cast<int>(text.size()));
}

}  // namespace

c_listForm::c_listForm(HWND window, std::function<void()> later) : flushLater(std::move(later))
{
    // Tab visits the controls in the order they are made: filter, list, check boxes, button. The
    // button and the boxes get their captions in Relabel.
    filter = Control(window, WC_EDITW, WS_TABSTOP | ES_AUTOHSCROLL, idFilter, WS_EX_CLIENTEDGE);
    count = Control(window, WC_STATICW, SS_RIGHT | SS_CENTERIMAGE | SS_NOPREFIX, idCount);
    // With LVS_OWNERDATA the list keeps no texts, just the number of rows and their marks; it asks
    // for a cell's text with LVN_GETDISPINFO.
    list = Control(window, WC_LISTVIEWW, WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS, idList,
                   WS_EX_CLIENTEDGE);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER);
    for (int column = 0; column < 2; ++column) {
        LVCOLUMNW header{};
        header.mask = LVCF_FMT | LVCF_WIDTH;
        header.fmt = LVCFMT_LEFT;
        header.cx = column == 0 ? 100 : 300;
        ListView_InsertColumn(list, column, &header);
    }
    optionGroup = CreateGroupBox(window, idOptionGroup);
    groupingGroup = CreateGroupBox(window, idGroupingGroup);
    for (std::size_t box = 0; box < checkBoxes.size(); ++box) {
        checkBoxes[box] = Control(window, WC_BUTTONW, WS_TABSTOP | BS_AUTOCHECKBOX, idFirstCheckBox + static_cast<int>(box));
    }
    extract = Control(window, WC_BUTTONW, WS_TABSTOP | BS_PUSHBUTTON, idExtract);
    PutUnder(optionGroup);
    PutUnder(groupingGroup);
}

void c_listForm::Connect(c_mainPresenter& mainPresenter)
{
    presenter = &mainPresenter;
    // Rows can be used from here on, so the check boxes take their first state from the presenter.
    OptionsChanged();
}

c_listPresenter& c_listForm::Rows() const
{
    return presenter->List();
}

void c_listForm::SetFont(HFONT font)
{
    for (HWND control : {filter, count, list, optionGroup, groupingGroup, extract}) {
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    for (HWND box : checkBoxes) {
        SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    // Widths measured in the old font no longer hold.
    widths.Reset();
}

void c_listForm::Layout(const RECT& area, const c_uiMetrics& metrics)
{
    // Kept for Relayout and FitColumns. Just the address of the metrics is stored, so whoever
    // replaces them must call Layout again before either is used.
    shownArea = area;
    shownMetrics = &metrics;
    const int line = metrics.LineHeight();
    const int gap = metrics.Scale(3);
    const int width = area.right - area.left;

    // The filter row: the count as wide as its text, the box takes the rest.
    const int rowHeight = line + metrics.Scale(8);
    const int countWidth = TextWidth(metrics, count) + metrics.Scale(8);
    // Clear of the window's edge, which would otherwise touch the last letter.
    const int countRight = area.right - metrics.Scale(4);
    // Statics leave what they drew before when they move or grow: both places are painted anew.
    RECT before{};
    GetWindowRect(count, &before);
    // GetWindowRect answers in screen coordinates, InvalidateRect wants those of the parent; the
    // rectangle is mapped as two points.
    MapWindowPoints(nullptr, GetParent(count), reinterpret_cast<POINT*>(&before), 2);
    InvalidateRect(GetParent(count), &before, TRUE);
    Place(count, countRight - countWidth, area.top, countWidth, rowHeight);
    InvalidateRect(count, nullptr, TRUE);
    Place(filter, area.left, area.top, countRight - countWidth - metrics.Scale(6) - area.left, rowHeight);

    // The groups sit on the bottom edge, each as wide as its widest check box.
    int boxWidth = 0;
    for (HWND box : checkBoxes) {
        boxWidth = std::max(boxWidth, TextWidth(metrics, box));
    }
    boxWidth += GetSystemMetricsForDpi(SM_CXMENUCHECK, metrics.Dpi()) + metrics.Scale(10);
    const int pitch = line + metrics.Scale(4);
    const int groupWidth = boxWidth + metrics.Scale(16);
    // Caption line, three rows and a margin. With a line of 16 and no scaling the pitch is 20 and
    // the height 16 + 60 + 8 = 84; the last row then ends 6 above the bottom of the group.
    const int groupHeight = line + 3 * pitch + metrics.Scale(8);
    const int groupTop = area.bottom - groupHeight;
    const int optionLeft = area.left + metrics.Scale(2);
    const int groupingLeft = optionLeft + groupWidth + metrics.Scale(6);
    Place(optionGroup, optionLeft, groupTop, groupWidth, groupHeight);
    Place(groupingGroup, groupingLeft, groupTop, groupWidth, groupHeight);
    for (std::size_t box = 0; box < checkBoxes.size(); ++box) {
        // The first kKindBoxes boxes belong to the option group, the others to the grouping group,
        // where the row count starts at 0 again.
        const int left = (box < c_listPresenter::kKindBoxes ? optionLeft : groupingLeft) + metrics.Scale(8);
        const int row = static_cast<int>(box % c_listPresenter::kKindBoxes);
        Place(checkBoxes[box], left, groupTop + line + metrics.Scale(2) + row * pitch, boxWidth, pitch);
    }

    // The button at the right edge, level with the groups' bottom, never over the groups.
    const int buttonWidth = std::max(metrics.Scale(90), TextWidth(metrics, extract) + metrics.Scale(24));
    const int buttonHeight = line + metrics.Scale(12);
    const int groupingRight = groupingLeft + groupWidth;
    // With the groups ending at 600 and a button 90 wide, an area ending at 800 puts the button at
    // 710. An area ending at 650 puts it at 605, so it runs past the edge rather than over the
    // groups.
    Place(extract, std::max(groupingRight + metrics.Scale(5), static_cast<int>(area.right) - buttonWidth), area.bottom - buttonHeight,
          buttonWidth, buttonHeight);

    const int listTop = area.top + rowHeight + gap;
    Place(list, area.left, listTop, width, groupTop - gap - listTop);
    // Comes last because the second column is stretched to the client width the list has just been
    // given.
    FitColumns();
}

void c_listForm::Relayout()
{
    if (shownMetrics != nullptr) {
        Layout(shownArea, *shownMetrics);
    }
}

std::optional<LRESULT> c_listForm::Notify(const NMHDR& header)
{
    if (presenter == nullptr || header.hwndFrom != list) {
        return std::nullopt;
    }
    switch (header.code) {
    case LVN_GETDISPINFOW: {
        // The answer is written into the structure that brought the question, hence the cast. The
        // row is checked because the list's own count is set just in RowsReset and Flush and can
        // differ from ShownRowCount. cchTextMax includes the terminator: with 260 and a text of
        // 300, 259 characters are copied.
        LVITEMW& item = const_cast<NMLVDISPINFOW&>(reinterpret_cast<const NMLVDISPINFOW&>(header)).item;
        if ((item.mask & LVIF_TEXT) != 0 && item.cchTextMax > 0 && item.iItem < Rows().ShownRowCount()) {
            const std::wstring text = WideFromUtf8(Rows().CellText(item.iItem, item.iSubItem));
            const std::size_t length = std::min(text.size(), static_cast<std::size_t>(item.cchTextMax - 1));
            std::wmemcpy(item.pszText, text.data(), length);
            item.pszText[length] = L'\0';
        }
        return 0;
    }
    case LVN_ITEMCHANGED: {
        const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
        // What counts is a flip of the selected bit. From focused and selected (3) to focused (1)
        // the XOR is 2, so the row was deselected; a move of the focus alone leaves that bit 0.
        if (echoing || (change.uChanged & LVIF_STATE) == 0 || ((change.uOldState ^ change.uNewState) & LVIS_SELECTED) == 0) {
            return 0;
        }
        // Item -1 stands for every row.
        const c_listPresenter::c_rowRange rows{change.iItem < 0 ? 0 : change.iItem,
                                               change.iItem < 0 ? Rows().ShownRowCount() - 1 : change.iItem};
        // In an empty list, item -1 gives the range 0 to -1, which is dropped here.
        if (rows.first <= rows.last) {
            TellSelection(rows, (change.uNewState & LVIS_SELECTED) != 0);
        }
        return 0;
    }
    case LVN_ODSTATECHANGED: {
        // A virtual list reports a whole range selected in one go, as with Shift, by this
        // notification; iTo belongs to the range.
        const auto& change = reinterpret_cast<const NMLVODSTATECHANGE&>(header);
        if (!echoing && ((change.uOldState ^ change.uNewState) & LVIS_SELECTED) != 0 && change.iFrom <= change.iTo) {
            TellSelection({change.iFrom, change.iTo}, (change.uNewState & LVIS_SELECTED) != 0);
        }
        return 0;
    }
    case LVN_COLUMNCLICK:
        Rows().SortByColumn(reinterpret_cast<const NMLISTVIEW&>(header).iSubItem);
        return 0;
    default:
        return std::nullopt;
    }
}

void c_listForm::TellSelection(c_listPresenter::c_rowRange rows, bool selected)
{
    if (selected) {
        Rows().ChangeSelection({}, {rows});
    } else {
        Rows().ChangeSelection({rows}, {});
    }
}

// Answers true for an event of the form's own controls, even for an echo that is ignored, so that
// the window stops looking. BN_CLICKED is 0, the same code a menu item sends, and the window asks
// here first: a menu command must not share an id with the button or a check box.
bool c_listForm::Command(int id, int code)
{
    if (presenter == nullptr) {
        return false;
    }
    if (id == idFilter && code == EN_CHANGE) {
        if (!echoing) {
            Rows().SetFilter(ControlText(filter));
        }
        return true;
    }
    if (id == idExtract && code == BN_CLICKED) {
        presenter->ExtractClicked();
        return true;
    }
    const int box = id - idFirstCheckBox;
    if (box >= 0 && box < c_listPresenter::kCheckBoxCount && code == BN_CLICKED) {
        // An automatic check box flips its mark before it reports the click, so this reads the new
        // state.
        Rows().CheckBoxClicked(box, SendMessageW(checkBoxes[static_cast<std::size_t>(box)], BM_GETCHECK, 0, 0) == BST_CHECKED);
        return true;
    }
    return false;
}

void c_listForm::Relabel()
{
    SetControlText(optionGroup, WindowText(c_text::optionGroup));
    SetControlText(groupingGroup, WindowText(c_text::groupingGroup));
    SetControlText(extract, WindowText(c_text::extractButton));
    for (std::size_t box = 0; box < checkBoxes.size(); ++box) {
        SetControlText(checkBoxes[box], Rows().CheckBoxText(static_cast<int>(box)));
    }
    // Shown also while the box has the focus: the box is where the eye goes to type.
    SendMessageW(filter, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(WideFromUtf8(WindowText(c_text::filterPlaceholder)).c_str()));
    // The groups and the button are sized by their captions, which have just changed.
    Relayout();
}

void c_listForm::RowsReset()
{
    // The count set next takes in any rows still waiting, so a Flush already asked for finds
    // nothing to do.
    rowsPending = false;
    ListView_SetItemCountEx(list, Rows().ShownRowCount(), 0);
    widths.Reset();
    // Marks can be set only on rows within the count, so this follows the new count.
    ShowSelection();
    InvalidateRect(list, nullptr, FALSE);
}

void c_listForm::RowAdded(bool shown)
{
    if (!shown) {
        return;
    }
    // The list's own selection marks stay where they were while the rows move down; both the
    // count and the marks are set once the rows of one go have come.
    if (!rowsPending) {
        // One request serves all rows until Flush clears the flag: a thousand rows added in one go
        // ask once.
        rowsPending = true;
        flushLater();
    }
}

void c_listForm::Flush()
{
    if (rowsPending) {
        rowsPending = false;
        // LVSICF_NOSCROLL keeps the scroll position as the count grows, so a long fill does not
        // make the view jump.
        ListView_SetItemCountEx(list, Rows().ShownRowCount(), LVSICF_NOSCROLL);
        ShowSelection();
        InvalidateRect(list, nullptr, FALSE);
    }
}

void c_listForm::SelectionChanged()
{
    ShowSelection();
}

// Copies the presenter's selection to the list. The first pass counts; item -1 then marks or
// clears all rows in one call, which is enough when all or none are selected. Otherwise the
// selected rows are marked singly: with 2 of 5 selected, all are cleared and two are set. The list
// reports these changes within the calls, so echoing covers them all.
void c_listForm::ShowSelection()
{
    echoing = true;
    const int rows = Rows().ShownRowCount();
    int selected = 0;
    for (int row = 0; row < rows; ++row) {
        selected += Rows().IsShownSelected(row) ? 1 : 0;
    }
    ListView_SetItemState(list, -1, selected == rows && rows > 0 ? LVIS_SELECTED : 0, LVIS_SELECTED);
    for (int row = 0; row < rows && selected > 0 && selected < rows; ++row) {
        if (Rows().IsShownSelected(row)) {
            ListView_SetItemState(list, row, LVIS_SELECTED, LVIS_SELECTED);
        }
    }
    echoing = false;
}

void c_listForm::HeaderChanged()
{
    const HWND header = ListView_GetHeader(list);
    for (int column = 0; column < 2; ++column) {
        std::wstring text = WideFromUtf8(Rows().HeaderText(column));
        HDITEMW item{};
        // HDI_FORMAT replaces the whole format, so a column that is no longer sorted loses its
        // arrow without a separate step.
        item.mask = HDI_FORMAT | HDI_TEXT;
        item.fmt = HDF_STRING | HDF_LEFT;
        if (Rows().SortColumn() == column) {
            item.fmt |= Rows().SortAscending() ? HDF_SORTDOWN : HDF_SORTUP;
        }
        item.pszText = text.data();
        Header_SetItem(header, column, &item);
    }
}

void c_listForm::CountChanged()
{
    SetControlText(count, Rows().CountText());
    // The count's place is as wide as its text, and the filter box takes what is left.
    Relayout();
}

void c_listForm::FitColumns()
{
    if (presenter == nullptr || shownMetrics == nullptr) {
        return;
    }
    const c_uiMetrics& metrics = *shownMetrics;
    widths.Measure(Rows().List(), metrics);
    // A cell needs its text and the list's margins on both sides; a header its text, its
    // margins and room for the sort arrow.
    const int cellMargin = metrics.Scale(14);
    const int headerMargin = metrics.Scale(32);
    int fitted[2] = {};
    for (int column = 0; column < 2; ++column) {
        const std::wstring header = WideFromUtf8(Rows().HeaderText(column));
        fitted[column] = std::max(metrics.TextWidth(header.c_str(), static_cast<int>(header.size())) + headerMargin,
                                  widths.Widest(column) + cellMargin);
    }
    RECT client{};
    GetClientRect(list, &client);
    // The second column fills the list: with a client width of 500 and a first column of 120 it
    // gets at least 380. A wider text keeps its own width, and the list scrolls sideways.
    fitted[1] = std::max(fitted[1], static_cast<int>(client.right) - fitted[0]);
    ListView_SetColumnWidth(list, 0, fitted[0]);
    ListView_SetColumnWidth(list, 1, fitted[1]);
}

void c_listForm::FocusList()
{
    SetFocus(list);
}

void c_listForm::ScrollToRow(int shownRow)
{
    ListView_EnsureVisible(list, shownRow, FALSE);
}

void c_listForm::OptionsChanged()
{
    for (std::size_t box = 0; box < checkBoxes.size(); ++box) {
        // BM_SETCHECK raises no BN_CLICKED, so echoing is not needed here.
        SendMessageW(checkBoxes[box], BM_SETCHECK, Rows().CheckBoxChecked(static_cast<int>(box)) ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

void c_listForm::SetFilterText(const std::string& text)
{
    // The edit control raises EN_CHANGE while its text is being set; without the flag Command
    // would pass it on as if typed.
    echoing = true;
    SetControlText(filter, text);
    echoing = false;
}
