/*
 * Runs the common save dialog, turning the question's UTF-8 texts into wide ones before it and the
 * chosen path back into UTF-8 after it.
 */
#include "win/save_dialog.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "support/wide_text.h"

std::optional<std::string> ChooseSaveFileDialog(HWND owner, const c_saveQuestion& question)
{
    const std::wstring extension = WideFromUtf8(question.extension);
    // The filter: its label, then the pattern, each ended by a null, and one more at the end.
    std::wstring filter = WideFromUtf8(question.filterLabel);
    filter.push_back(L'\0');
    // For the extension "txt" the pattern is "*.txt"; the extension itself carries no dot, which
    // is also the form lpstrDefExt needs.
    filter += L"*." + extension;
    filter.push_back(L'\0');
    filter.push_back(L'\0');
    const std::wstring title = WideFromUtf8(question.title);
    const std::wstring suggestion = WideFromUtf8(question.suggestion);
    // The dialog reads the suggestion from this buffer and writes the path back into it. The zeros
    // already there end the suggestion, because copy adds no null.
    std::vector<wchar_t> file(std::max<std::size_t>(suggestion.size() + 1, 32768), L'\0');
    suggestion.copy(file.data(), suggestion.size());

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrTitle = title.c_str();
    dialog.lpstrDefExt = extension.c_str();
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER;
    if (GetSaveFileNameW(&dialog) == FALSE) {
        return std::nullopt;
    }
    return Utf8FromWide(file.data());
}
