#pragma once

#include <string>

#include <windows.h>

#include "win/ui_metrics.h"

// The status bar: one stretching text part, and while long work runs a progress bar, the
// progress text and a Cancel button beside it. The bar and the button are children of the
// main window laid over the status bar's parts, so that the button's clicks reach the window.
class c_statusArea {
public:
    c_statusArea(HWND window, int cancelId);

    HWND Bar() const { return bar; }
    HWND CancelButton() const { return cancel; }
    int Height() const;
    void SetFont(HFONT font);
    // The text is shown when Flush is next called: a long loop sets one for every item.
    void SetText(const std::string& text);
    void Flush();
    void SetCancelText(const std::string& text);
    // Shows or hides the progress part.
    void ShowWork(bool shown);
    void SetProgress(int done, int total, const std::string& text);
    // The status bar follows the window's width; the parts are laid out anew.
    void Layout(const c_uiMetrics& metrics);

private:
    HWND bar;
    HWND progress;
    HWND cancel;
    bool working = false;
    std::string text;
    bool textPending = false;
};
