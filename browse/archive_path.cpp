#include "browse/archive_path.h"

#include <cctype>

namespace {

constexpr std::size_t kMarkerLength = 4;  // ":bsa"

bool IsMarkerAt(const std::string& path, std::size_t pos)
{
    if (pos + kMarkerLength > path.size() || path[pos] != ':') {
        return false;
    }
    const char* letters = "bsa";
    for (std::size_t i = 0; i < 3; ++i) {
        if (std::tolower(static_cast<unsigned char>(path[pos + 1 + i])) != letters[i]) {
            return false;
        }
    }
    const std::size_t end = pos + kMarkerLength;
    return end == path.size() || path[end] == '\\';
}

}  // namespace

bool IsArchivePath(const std::string& path)
{
    return path.size() >= kMarkerLength && IsMarkerAt(path, path.size() - kMarkerLength);
}

bool IsInArchivePath(const std::string& path)
{
    return ArchiveMarkerPosition(path) != std::string::npos;
}

std::size_t ArchiveMarkerPosition(const std::string& path)
{
    std::size_t pos = path.rfind(':');
    while (pos != std::string::npos) {
        if (IsMarkerAt(path, pos)) {
            return pos;
        }
        if (pos == 0) {
            break;
        }
        pos = path.rfind(':', pos - 1);
    }
    return std::string::npos;
}

std::string ArchiveFilePath(const std::string& path)
{
    const std::size_t pos = ArchiveMarkerPosition(path);
    if (pos == std::string::npos) {
        return {};
    }
    std::string file = path.substr(0, pos + kMarkerLength);
    file[pos] = '.';
    return file;
}

std::string PathInArchive(const std::string& path)
{
    const std::size_t pos = ArchiveMarkerPosition(path);
    if (pos == std::string::npos || pos + kMarkerLength >= path.size()) {
        return {};
    }
    return path.substr(pos + kMarkerLength + 1);
}
