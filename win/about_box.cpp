/*
 * Builds the about box as a template in memory and runs it modally until AboutProc ends it. The
 * texts are already in the template, so AboutProc has nothing to fill in.
 */
#include "win/about_box.h"

#include "win/dialog_template.h"

namespace {

INT_PTR CALLBACK AboutProc(HWND box, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        // TRUE lets the system give the focus to the first tab stop, here the OK button.
        return TRUE;
    case WM_COMMAND:
        // Esc and the caption's close button arrive as IDCANCEL, although the box has no such
        // button.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(box, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

}  // namespace

void ShowAboutBox(HWND owner, const c_aboutBox& box)
{
    // SS_NOPREFIX shows an ampersand as it is instead of underlining the next letter.
    constexpr DWORD kText = SS_LEFT | SS_NOPREFIX;
    c_dialogTemplate layout(box.caption, 242, 141);
    layout.Add(c_dialogTemplate::staticText, kText, 14, 11, 129, 10, 1011, box.name);
    layout.Add(c_dialogTemplate::staticText, kText, 174, 11, 54, 10, 1012, box.number);
    layout.Add(c_dialogTemplate::button, BS_GROUPBOX, 14, 29, 212, 77, -1);
    layout.Add(c_dialogTemplate::staticText, kText, 22, 42, 196, 58, 1014, box.text);
    layout.Add(c_dialogTemplate::staticText, kText, 14, 120, 160, 10, 1013, box.copyright);
    layout.Add(c_dialogTemplate::button, WS_TABSTOP | BS_DEFPUSHBUTTON, 182, 119, 50, 14, IDOK, box.ok);
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), layout.Data(), owner, AboutProc, 0);
}
