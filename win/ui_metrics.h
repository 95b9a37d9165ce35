#pragma once

#include <windows.h>

#include "win/gdi_objects.h"

// The font and sizes of the window at the DPI of the monitor it is on; made anew when the
// window moves to a monitor of another DPI.
class c_uiMetrics {
public:
    explicit c_uiMetrics(UINT dpi);

    // Pixels at this DPI for a length given at 96 DPI.
    int Scale(int pixels) const { return MulDiv(pixels, static_cast<int>(dpi), 96); }
    UINT Dpi() const { return dpi; }
    HFONT Font() const { return font.Get(); }
    // The height of a line of text in the font.
    int LineHeight() const { return lineHeight; }
    // The width of a text in the font.
    int TextWidth(const wchar_t* text, int length) const;

private:
    UINT dpi;
    c_font font;
    c_memoryDc measuring;
    int lineHeight = 0;
};
