/*
 * Shows a modal dialog, built in memory, with a list box and an OK button, and calls the list's
 * open function for a chosen item. The caller's list travels as the dialog's parameter:
 * WM_INITDIALOG stores its address in the dialog and fills the box from it, and later commands
 * read it back. No copy is made, which works because the modal call returns only after the dialog
 * has closed.
 */
#include "win/text_list_box.h"

#include <algorithm>

#include "support/wide_text.h"
#include "win/dialog_template.h"

namespace {

constexpr int kListId = 1016;

// With no item selected, or with a list that has no open function, this does nothing.
void OpenSelected(HWND box, const c_textList& list)
{
    const LRESULT item = SendDlgItemMessageW(box, kListId, LB_GETCURSEL, 0, 0);
    if (item != LB_ERR && list.open) {
        list.open(static_cast<int>(item));
    }
}

void Fill(HWND box, const c_textList& list)
{
    const HWND items = GetDlgItem(box, kListId);
    const HDC dc = GetDC(items);
    // A fresh device context holds the system's default font, so the list's own font is selected
    // to measure the true widths. The previous one is put back before the context is released.
    const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(items, WM_GETFONT, 0, 0)));
    int widest = 0;
    for (const std::string& text : list.items) {
        const std::wstring wide = WideFromUtf8(text);
        SendMessageW(items, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
        SIZE size{};
        GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
        // A list box does not work out its horizontal range from its strings, so the widest text
        // is kept for setting it below.
        widest = std::max(widest, static_cast<int>(size.cx));
    }
    SelectObject(dc, previous);
    ReleaseDC(items, dc);
    // Error lines are long: the list scrolls sideways to their ends.
    SendMessageW(items, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + 8), 0);
    if (list.selectFirst && !list.items.empty()) {
        SendMessageW(items, LB_SETCURSEL, 0, 0);
    }
}

INT_PTR CALLBACK TextListProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        SetWindowLongPtrW(box, DWLP_USER, lParam);
        const c_textList& list = *reinterpret_cast<const c_textList*>(lParam);
        Fill(box, list);
        if (list.selectFirst && !list.items.empty()) {
            SetFocus(GetDlgItem(box, kListId));
            // FALSE tells the dialog manager that the focus has been set here; with TRUE it would
            // move the focus to its own default choice.
            return FALSE;
        }
        return TRUE;
    }
    case WM_COMMAND: {
        const auto* list = reinterpret_cast<const c_textList*>(GetWindowLongPtrW(box, DWLP_USER));
        const int id = LOWORD(wParam);
        // Double-clicks are reported only because the list box is made with LBS_NOTIFY.
        if (id == kListId && HIWORD(wParam) == LBN_DBLCLK) {
            OpenSelected(box, *list);
            return TRUE;
        }
        // Enter in the list opens its item rather than pressing OK.
        if (id == IDOK && list->open && GetFocus() == GetDlgItem(box, kListId)) {
            OpenSelected(box, *list);
            return TRUE;
        }
        // Reached for OK when the button has the focus or the items cannot be opened, and for
        // Escape or the close box, which arrive as IDCANCEL.
        if (id == IDOK || id == IDCANCEL) {
            EndDialog(box, id);
            return TRUE;
        }
        return FALSE;
    }
    default:
        return FALSE;
    }
}

}  // namespace

void ShowTextListBox(HWND owner, const c_textList& list)
{
    c_dialogTemplate layout(list.caption, 191, 220);
    layout.Add(c_dialogTemplate::listBox, WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 0,
               0, 191, 200, kListId);
    layout.Add(c_dialogTemplate::button, WS_TABSTOP | BS_DEFPUSHBUTTON, 139, 204, 50, 14, IDOK, list.ok);
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), layout.Data(), owner, TextListProc, reinterpret_cast<LPARAM>(&list));
}
