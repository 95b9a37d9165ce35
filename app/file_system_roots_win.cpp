#include "app/file_system_roots.h"

#include <windows.h>

#include "support/wide_text.h"

std::vector<std::string> FileSystemRoots()
{
    // "C:\", "D:\", … one after the other, each ended by a null character.
    wchar_t buffer[4 * 26 + 1] = {};
    const DWORD length = GetLogicalDriveStringsW(static_cast<DWORD>(std::size(buffer)) - 1, buffer);
    std::vector<std::string> roots;
    if (length == 0 || length >= std::size(buffer)) {
        return roots;
    }
    for (const wchar_t* drive = buffer; *drive != L'\0'; drive += wcslen(drive) + 1) {
        roots.push_back(Utf8FromWide(drive));
    }
    return roots;
}
