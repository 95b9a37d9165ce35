#include "app/regular_file.h"

#include "support/system_file.h"

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxSize)
{
    // Opened without waiting, so that opening a pipe returns at once; its size refuses it.
    c_systemFile file(path, c_systemFile::e_open::ReadWithoutWaiting);
    const std::optional<std::uint64_t> size = file.RegularSize();
    if (!size || *size > maxSize) {
        return std::nullopt;
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(*size));
    char buffer[64 * 1024];
    for (;;) {
        const std::int64_t count = file.Read(buffer, sizeof buffer);
        if (count == 0) {
            return text;
        }
        if (count < 0) {
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(count));
        // The file may have grown since its size was taken.
        if (text.size() > maxSize) {
            return std::nullopt;
        }
    }
}
