/*
 * Lists folders and looks up single names through the Windows file search, converting between
 * UTF-8 and wide text at both ends. Both functions build a search path first: the listing ends it
 * with a wildcard, the lookup with the name itself. Failures of the listing are passed on through
 * errno.
 */
#include "support/folder_listing.h"

#include <windows.h>

#include <algorithm>

#include "support/name_order.h"
#include "support/wide_text.h"
#include "support/windows_error.h"
#include "support/windows_handle.h"

e_listing ListFolderEntries(const std::string& folder, std::vector<c_listedEntry>& entries)
{
    entries.clear();
    std::wstring pattern = WideFromUtf8(folder);
    // "C:\Data" becomes "C:\Data\*", while "C:\Data\" gets no second separator; an empty folder
    // gives "*", the current directory.
    if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/') {
        pattern += L'\\';
    }
    pattern += L'*';
    WIN32_FIND_DATAW found {};
    const c_findHandle listing(FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0));
    if (listing.Get() == INVALID_HANDLE_VALUE) {
        SetErrnoFromLastError();
        return e_listing::NotOpened;
    }
    do {
        const std::wstring_view name = found.cFileName;
        if (name != L"." && name != L"..") {
            // Just these two bits matter: neither means a plain file, the directory bit alone a
            // plain folder. A link to a folder has both and so gets neither flag.
            const DWORD kind = found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT);
            entries.push_back(c_listedEntry{Utf8FromWide(name), kind == 0, kind == FILE_ATTRIBUTE_DIRECTORY});
        }
    } while (FindNextFileW(listing.Get(), &found) != 0);
    // Read right after the loop, before another call can replace the code; running out of files is
    // the normal end.
    const bool complete = GetLastError() == ERROR_NO_MORE_FILES;
    if (!complete) {
        SetErrnoFromLastError();
    }
    // NTFS lists in this order already; other file systems (FAT, network shares) do not.
    std::sort(entries.begin(), entries.end(),
              [](const c_listedEntry& a, const c_listedEntry& b) { return ComesBeforeInFolder(a.name, b.name); });
    return complete ? e_listing::Listed : e_listing::NotRead;
}

std::optional<std::string> NameOnDisk(const std::string& folder, const std::string& name)
{
    // No name on disk holds a wildcard; the search below would take it as one.
    if (name.empty() || name.find_first_of("*?/\\") != std::string::npos) {
        return std::nullopt;
    }
    // Answered without a look at the disk, so the folder need not exist.
    if (name == "." || name == "..") {
        return name;
    }
    std::wstring path = WideFromUtf8(folder);
    if (!path.empty() && path.back() != L'\\' && path.back() != L'/') {
        path += L'\\';
    }
    path += WideFromUtf8(name);
    WIN32_FIND_DATAW found {};
    const c_findHandle entry(FindFirstFileExW(path.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0));
    if (entry.Get() == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    // The search ignores letter case: asked for "textures", it answers "Textures" if the disk
    // spells it so.
    return Utf8FromWide(found.cFileName);
}
