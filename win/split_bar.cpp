/*
 * Drags a bar without a jump by remembering where it was gripped: pressed at 203 with its edge at
 * 200, it goes to 247 when the mouse is at 250.
 */
#include "win/split_bar.h"

bool c_splitBar::Press(HWND window, POINT point)
{
    if (!Contains(point)) {
        return false;
    }
    grip = sideways ? point.x - bar.left : point.y - bar.top;
    dragging = true;
    SetCapture(window);
    return true;
}

int c_splitBar::DraggedTo(POINT point) const
{
    return (sideways ? point.x : point.y) - grip;
}

void c_splitBar::Release()
{
    if (dragging) {
        // Cleared first, because ReleaseCapture sends WM_CAPTURECHANGED to the window at once; a
        // Release made from there then does nothing.
        dragging = false;
        ReleaseCapture();
    }
}
