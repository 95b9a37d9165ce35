/*
 * Runs a status bar that has one part when idle and four while work goes on, with a progress bar
 * and a button laid over two of them. The status text is only stored by SetText and reaches the
 * bar in Flush, whereas progress is sent straight away. ShowWork records the mode and shows or
 * hides the controls, but the parts themselves change only in Layout, so Layout has to follow it.
 */
#include "win/status_area.h"

#include <commctrl.h>

#include "support/wide_text.h"
#include "win/control_text.h"

namespace {

// The parts from left to right, in the same order as the edges in Layout.
enum c_part : int { partText, partProgress, partProgressText, partCancel, partCount };

// The bar reports a part in its own coordinates, but the progress bar and the button are its
// siblings, so the rectangle is mapped to their common parent as two points.
RECT PartRect(HWND bar, HWND window, int part)
{
    RECT rect{};
    SendMessageW(bar, SB_GETRECT, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(&rect));
    MapWindowPoints(bar, window, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

}  // namespace

c_statusArea::c_statusArea(HWND window, int cancelId)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    bar = CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBARS_SIZEGRIP, 0, 0, 0, 0,
                          window, nullptr, instance, nullptr);
    progress = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | PBS_SMOOTH, 0, 0, 0, 0, window, nullptr, instance, nullptr);
    cancel = CreateWindowExW(0, WC_BUTTONW, L"", WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, window,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(cancelId)), instance, nullptr);
}

int c_statusArea::Height() const
{
    RECT rect{};
    GetWindowRect(bar, &rect);
    return rect.bottom - rect.top;
}

void c_statusArea::SetFont(HFONT font)
{
    for (HWND control : {bar, cancel}) {
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
}

void c_statusArea::SetText(const std::string& shown)
{
    // A later text overwrites one not yet shown, so many calls between two flushes cost one
    // conversion and one message.
    text = shown;
    textPending = true;
}

void c_statusArea::Flush()
{
    if (textPending) {
        textPending = false;
        SendMessageW(bar, SB_SETTEXTW, partText, reinterpret_cast<LPARAM>(WideFromUtf8(text).c_str()));
    }
}

void c_statusArea::SetCancelText(const std::string& label)
{
    SetControlText(cancel, label);
}

void c_statusArea::ShowWork(bool shown)
{
    working = shown;
    // Position and text are cleared on both showing and hiding, so new work does not start with
    // the figures of the last.
    SendMessageW(progress, PBM_SETPOS, 0, 0);
    SendMessageW(bar, SB_SETTEXTW, partProgressText, reinterpret_cast<LPARAM>(L""));
    ShowWindow(progress, shown ? SW_SHOW : SW_HIDE);
    ShowWindow(cancel, shown ? SW_SHOW : SW_HIDE);
}

void c_statusArea::SetProgress(int done, int total, const std::string& progressText)
{
    // A total of zero or less gives the range 0 to 1 with the position at 0, an empty bar.
    SendMessageW(progress, PBM_SETRANGE32, 0, total > 0 ? total : 1);
    SendMessageW(progress, PBM_SETPOS, static_cast<WPARAM>(total > 0 ? done : 0), 0);
    SendMessageW(bar, SB_SETTEXTW, partProgressText, reinterpret_cast<LPARAM>(WideFromUtf8(progressText).c_str()));
}

void c_statusArea::Layout(const c_uiMetrics& metrics)
{
    // On WM_SIZE a status bar fits itself to its parent's width, so it must come before the client
    // width is read below.
    SendMessageW(bar, WM_SIZE, 0, 0);
    // The bar draws only what it gained; its grip and part edges moved with its width.
    InvalidateRect(bar, nullptr, TRUE);
    RECT client{};
    GetClientRect(bar, &client);
    // The grip at the right corner needs room of its own.
    const int right = client.right - metrics.Scale(20);
    const int cancelWidth = metrics.Scale(90);
    const int textWidth = metrics.Scale(300);
    const int progressWidth = metrics.Scale(160);
    // Each value is a part's right edge, and -1 means the bar's own right border. With a client
    // width of 1000 and Scale returning its argument, right is 980 and the edges are 430, 590, 890
    // and -1.
    int edges[partCount] = {right - cancelWidth - textWidth - progressWidth, right - cancelWidth - textWidth,
                            right - cancelWidth, -1};
    // When idle, the one part is given the last edge, -1, so the text stretches over the whole
    // bar.
    SendMessageW(bar, SB_SETPARTS, working ? partCount : 1, reinterpret_cast<LPARAM>(working ? edges : &edges[partCount - 1]));
    const HWND window = GetParent(bar);
    const int inset = metrics.Scale(2);
    const RECT progressRect = PartRect(bar, window, partProgress);
    SetWindowPos(progress, HWND_TOP, progressRect.left + inset, progressRect.top + inset,
                 progressRect.right - progressRect.left - 2 * inset, progressRect.bottom - progressRect.top - 2 * inset,
                 SWP_NOACTIVATE);
    // The last part runs on under the grip, so the button takes cancelWidth and not the part's
    // width.
    const RECT cancelRect = PartRect(bar, window, partCancel);
    SetWindowPos(cancel, HWND_TOP, cancelRect.left, cancelRect.top, cancelWidth, cancelRect.bottom - cancelRect.top,
                 SWP_NOACTIVATE);
}
