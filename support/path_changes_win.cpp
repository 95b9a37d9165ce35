#include "support/path_changes.h"

#include <cerrno>
#include <string>
#include <windows.h>

#include "support/wide_text.h"
#include "support/windows_error.h"

namespace {

bool Succeeded(BOOL result)
{
    if (result == 0) {
        SetErrnoFromLastError();
        return false;
    }
    return true;
}

// Windows says a path is not found when a file stands where a folder on it should be;
// POSIX systems call that ENOTDIR, and the reason shown is the same on both.
bool FileOnTheWay(std::wstring path)
{
    for (;;) {
        while (!path.empty() && (path.back() == L'\\' || path.back() == L'/')) {
            path.pop_back();
        }
        const std::size_t separator = path.find_last_of(L"\\/");
        if (separator == std::wstring::npos) {
            return false;
        }
        path.resize(separator);
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES) {
            return (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
        }
    }
}

}  // namespace

bool MakeFolder(const std::string& path)
{
    const std::wstring wide = WideFromUtf8(path);
    if (CreateDirectoryW(wide.c_str(), nullptr) != 0) {
        return true;
    }
    const DWORD error = GetLastError();
    SetErrnoFromLastError();
    if (error == ERROR_PATH_NOT_FOUND && FileOnTheWay(wide)) {
        errno = ENOTDIR;
    }
    return false;
}

bool RemoveFile(const std::string& path)
{
    return Succeeded(DeleteFileW(WideFromUtf8(path).c_str()));
}

// Windows' plain rename refuses an existing destination. A folder in the way is refused
// as access denied; POSIX systems say EISDIR, and the reason shown is the same on both.
bool ReplaceByRename(const std::string& from, const std::string& to)
{
    const std::wstring target = WideFromUtf8(to);
    if (MoveFileExW(WideFromUtf8(from).c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0) {
        return true;
    }
    const DWORD error = GetLastError();
    SetErrnoFromLastError();
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        errno = EISDIR;
    }
    return false;
}

// Access rights of folders are not what the attributes say (Program Files has none that
// forbid writing), so the folder is asked the only reliable way: by creating a file in it.
bool MayCreateIn(const std::string& folder)
{
    std::wstring probe = WideFromUtf8(folder);
    if (!probe.empty() && probe.back() != L'\\' && probe.back() != L'/') {
        probe += L'\\';
    }
    probe += L".quillmere-write-test-" + std::to_wstring(GetCurrentProcessId());
    const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        SetErrnoFromLastError();
        return false;
    }
    CloseHandle(file);
    return true;
}
