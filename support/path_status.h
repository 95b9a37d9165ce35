#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

// Where a file lives, the same for every path that leads to it (links, other spellings):
// the device and inode on POSIX systems, the volume serial number and file index on Windows.
struct c_fileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    auto operator<=>(const c_fileIdentity&) const = default;
};

enum class e_pathKind { Regular, Folder, Other };

struct c_pathStatus {
    e_pathKind kind = e_pathKind::Other;
    std::uint64_t size = 0;
    std::int64_t lastWriteTime = 0;  // 100-nanosecond intervals since 1 January 1601, UTC
    c_fileIdentity identity;
};

// What the path (UTF-8) leads to, links followed; nothing, with errno set, when it cannot
// be examined.
std::optional<c_pathStatus> PathStatus(const std::string& path);
