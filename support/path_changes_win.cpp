#include "support/path_changes.h"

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

}  // namespace

bool MakeFolder(const std::string& path)
{
    return Succeeded(CreateDirectoryW(WideFromUtf8(path).c_str(), nullptr));
}

bool RemoveFile(const std::string& path)
{
    return Succeeded(DeleteFileW(WideFromUtf8(path).c_str()));
}

// Windows' plain rename refuses an existing destination.
bool ReplaceByRename(const std::string& from, const std::string& to)
{
    return Succeeded(MoveFileExW(WideFromUtf8(from).c_str(), WideFromUtf8(to).c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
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
