/*
 * Runs a modal list box and returns the index of the chosen item. A c_choiceState on the stack of
 * ShowChoiceBox carries the items in and the result out; ChoiceProc gets its address when the box
 * opens. This works because the call returns only after the box has closed.
 */
#include "win/choice_box.h"

#include "present/window_texts.h"
#include "support/wide_text.h"
#include "win/dialog_template.h"

namespace {

constexpr int kListId = 1017;

struct c_choiceState {
    const c_choice* choice;
    // Stays -1 when the box is cancelled or confirmed with no item selected.
    int chosen = -1;
};

INT_PTR CALLBACK ChoiceProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        // Only WM_INITDIALOG brings the state in lParam; WM_COMMAND finds it again through this
        // slot.
        SetWindowLongPtrW(box, DWLP_USER, lParam);
        const c_choice& choice = *reinterpret_cast<c_choiceState*>(lParam)->choice;
        const HWND items = GetDlgItem(box, kListId);
        // The list box has no LBS_SORT, so the items keep their order and a list index is also an
        // index into choice.items.
        for (const std::string& text : choice.items) {
            const std::wstring wide = WideFromUtf8(text);
            SendMessageW(items, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
        }
        // Comes after the items, since only an existing one can be selected.
        SendMessageW(items, LB_SETCURSEL, static_cast<WPARAM>(choice.selected), 0);
        SetFocus(items);
        // FALSE keeps the focus on the list; TRUE would let the system choose the control.
        return FALSE;
    }
    case WM_COMMAND: {
        auto* state = reinterpret_cast<c_choiceState*>(GetWindowLongPtrW(box, DWLP_USER));
        const int id = LOWORD(wParam);
        // A double-click on an item chooses it, as OK does.
        const bool chosen = id == IDOK || (id == kListId && HIWORD(wParam) == LBN_DBLCLK);
        if (chosen) {
            const LRESULT item = SendDlgItemMessageW(box, kListId, LB_GETCURSEL, 0, 0);
            state->chosen = item == LB_ERR ? -1 : static_cast<int>(item);
            EndDialog(box, IDOK);
            return TRUE;
        }
        if (id == IDCANCEL) {
            EndDialog(box, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    }
    default:
        return FALSE;
    }
}

}  // namespace

std::optional<int> ShowChoiceBox(HWND owner, const c_choice& choice)
{
    c_dialogTemplate layout(choice.caption, 240, 150);
    layout.Add(c_dialogTemplate::staticText, SS_LEFT, 7, 7, 226, 18, -1, choice.prompt);
    layout.Add(c_dialogTemplate::listBox, WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 7, 27, 226,
               96, kListId);
    layout.Add(c_dialogTemplate::button, WS_TABSTOP | BS_DEFPUSHBUTTON, 129, 129, 50, 14, IDOK, WindowText(c_text::ok));
    layout.Add(c_dialogTemplate::button, WS_TABSTOP, 183, 129, 50, 14, IDCANCEL, WindowText(c_text::cancel));
    c_choiceState state{&choice};
    // Both tests are needed: OK without a selection still ends with IDOK, leaving chosen at -1.
    if (DialogBoxIndirectParamW(GetModuleHandleW(nullptr), layout.Data(), owner, ChoiceProc, reinterpret_cast<LPARAM>(&state)) !=
            IDOK ||
        state.chosen < 0) {
        return std::nullopt;
    }
    return state.chosen;
}
