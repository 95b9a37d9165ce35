#pragma once

#include <windows.h>

// A bar between two panes that the user drags with the mouse: sideways between the tree and
// the right side, up and down between the form and the inspector. The window that holds both
// panes passes its mouse messages on and lays the panes out at the bar's new place.
class c_splitBar {
public:
    explicit c_splitBar(bool acrossWidth) : sideways(acrossWidth) {}

    // Where the bar lies now, in the window's client coordinates; empty when it is hidden.
    void Place(const RECT& where) { bar = where; }
    bool Contains(POINT point) const { return PtInRect(&bar, point) != FALSE; }
    LPCWSTR Cursor() const { return sideways ? IDC_SIZEWE : IDC_SIZENS; }

    // A press on the bar starts a drag (true); the window gets the mouse until it ends.
    bool Press(HWND window, POINT point);
    bool Dragging() const { return dragging; }
    // Where the bar's leading edge (its left or top) goes for the mouse at this point.
    int DraggedTo(POINT point) const;
    void Release();

private:
    bool sideways;
    RECT bar{};
    bool dragging = false;
    int grip = 0;  // from the bar's leading edge to where it was pressed
};
