/*
 * Loads the message font for one DPI and measures text with it on a memory DC that is kept for
 * later TextWidth calls.
 */
#include "win/ui_metrics.h"

c_uiMetrics::c_uiMetrics(UINT windowDpi) : dpi(windowDpi), measuring(CreateCompatibleDC(nullptr))
{
    // The font of message boxes is what the system's own dialogs use for their controls.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    // If the query for this DPI fails, the fallback fills the same structure without being given
    // the DPI.
    if (SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi) == FALSE) {
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    }
    font.Reset(CreateFontIndirectW(&metrics.lfMessageFont));
    const c_selection selected(measuring.Get(), font.Get());
    TEXTMETRICW text{};
    GetTextMetricsW(measuring.Get(), &text);
    lineHeight = text.tmHeight;
}

int c_uiMetrics::TextWidth(const wchar_t* text, int length) const
{
    // The extent is computed for whichever font the DC holds, so ours is selected first.
    const c_selection selected(measuring.Get(), font.Get());
    SIZE size{};
    GetTextExtentPoint32W(measuring.Get(), text, length, &size);
    return size.cx;
}
