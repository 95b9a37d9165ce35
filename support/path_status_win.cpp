#include "support/path_status.h"

#include <windows.h>

#include "support/wide_text.h"
#include "support/windows_error.h"
#include "support/windows_handle.h"

namespace {

std::uint64_t Join(DWORD high, DWORD low)
{
    return (static_cast<std::uint64_t>(high) << 32) | low;
}

}  // namespace

// Opened without access rights, which needs no permission to read the file, and with
// backup semantics, which folders need; the open follows links to their target.
std::optional<c_pathStatus> PathStatus(const std::string& path)
{
    const c_systemHandle file(CreateFileW(WideFromUtf8(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info {};
    if (file.Get() == INVALID_HANDLE_VALUE || GetFileInformationByHandle(file.Get(), &info) == 0) {
        SetErrnoFromLastError();
        return std::nullopt;
    }
    c_pathStatus status;
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        status.kind = e_pathKind::Folder;
    } else {
        status.kind = GetFileType(file.Get()) == FILE_TYPE_DISK ? e_pathKind::Regular : e_pathKind::Other;
    }
    status.size = Join(info.nFileSizeHigh, info.nFileSizeLow);
    status.lastWriteTime = static_cast<std::int64_t>(Join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime));
    status.identity = c_fileIdentity{info.dwVolumeSerialNumber, Join(info.nFileIndexHigh, info.nFileIndexLow)};
    return status;
}
