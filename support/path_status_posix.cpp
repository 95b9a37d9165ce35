#include "support/path_status.h"

#include <sys/stat.h>

std::optional<c_pathStatus> PathStatus(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    // Seconds between 1601-01-01 and 1970-01-01, and 100-nanosecond ticks per second.
    constexpr std::int64_t kEpochDifference = 11644473600;
    constexpr std::int64_t kTicksPerSecond = 10000000;
#if defined(__APPLE__)
    const std::int64_t nanoseconds = info.st_mtimespec.tv_nsec;
    const std::int64_t seconds = info.st_mtimespec.tv_sec;
#else
    const std::int64_t nanoseconds = info.st_mtim.tv_nsec;
    const std::int64_t seconds = info.st_mtim.tv_sec;
#endif
    c_pathStatus status;
    status.kind = S_ISREG(info.st_mode) ? e_pathKind::Regular : S_ISDIR(info.st_mode) ? e_pathKind::Folder : e_pathKind::Other;
    status.size = static_cast<std::uint64_t>(info.st_size);
    status.lastWriteTime = (seconds + kEpochDifference) * kTicksPerSecond + nanoseconds / 100;
    status.identity = c_fileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
    return status;
}
