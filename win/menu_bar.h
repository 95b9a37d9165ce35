#pragma once

#include <functional>

#include <windows.h>

// The main window's menu bar, built from the menu table in the current language. Whether an
// item is enabled or checked is asked of the presentation whenever it may have changed.
class c_menuBar {
public:
    using c_state = std::function<bool(int command)>;

    c_menuBar(HWND window, c_state enabled, c_state checked);

    // Builds the bar anew in the current language.
    void Relabel();
    // Enabled states and check marks of every item.
    void Refresh();
    // Those of one drop-down menu, as it is about to open.
    void Refresh(HMENU dropDown);

private:
    HWND window;
    c_state enabled;
    c_state checked;
};
