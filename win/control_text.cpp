/*
 * Writes and reads control texts through the wide window calls.
 */
#include "win/control_text.h"

#include "support/wide_text.h"

void SetControlText(HWND control, const std::string& text)
{
    SetWindowTextW(control, WideFromUtf8(text).c_str());
}

std::string ControlText(HWND control)
{
    // One character more than the text, for the null that GetWindowTextW writes; the resize below
    // drops it.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    const int length = GetWindowTextW(control, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    return Utf8FromWide(text);
}
