/*
 * Makes a group box and subclasses it so that PaintInside fills the client area before the system
 * draws frame and caption over it; PutUnder changes nothing but the stacking order.
 */
#include "win/group_box.h"

#include <commctrl.h>

namespace {

LRESULT CALLBACK PaintInside(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    switch (message) {
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        const HDC dc = BeginPaint(box, &paint);
        RECT inside{};
        GetClientRect(box, &inside);
        FillRect(dc, &inside, GetSysColorBrush(COLOR_BTNFACE));
        // The button draws its frame and caption into the same dc, so this has to follow the fill,
        // which would otherwise cover them.
        DefSubclassProc(box, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        EndPaint(box, &paint);
        return 0;
    }
    case WM_NCDESTROY:
        // The subclass is taken off before the window is gone; the message itself still goes on to
        // the button.
        RemoveWindowSubclass(box, PaintInside, 0);
        break;
    default:
        break;
    }
    return DefSubclassProc(box, message, wParam, lParam);
}

}  // namespace

HWND CreateGroupBox(HWND parent, int id)
{
    const HWND box = CreateWindowExW(0, WC_BUTTONW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_GROUPBOX, 0, 0, 0, 0, parent,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    SetWindowSubclass(box, PaintInside, 0, 0);
    return box;
}

void PutUnder(HWND box)
{
    SetWindowPos(box, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}
