#include "nif/nif_file_bytes.h"

#include <cerrno>
#include <cstring>
#include <optional>

#include "nif/nif_error.h"
#include "support/path_status.h"
#include "support/system_file.h"

namespace nif {

namespace {

// Names the system's reason for the call that just failed.
[[noreturn]] void Fail(const std::string& path, const char* what)
{
    const int error = errno;
    throw c_nifError(path, std::string(what) + ": " + std::strerror(error));
}

}  // namespace

c_fileBytes ReadFileBytes(const std::string& path)
{
    // Opened without waiting, so that opening a FIFO does not wait for a writer.
    c_systemFile file(path, c_systemFile::e_open::ReadWithoutWaiting);
    if (!file.IsOpen()) {
        // Windows refuses to open a folder at all, where Linux opens it and the size below
        // tells; the reason is the same on both.
        const int error = errno;
        if (const auto status = PathStatus(path); status && status->kind != e_pathKind::Regular) {
            throw c_nifError(path, "not a regular file");
        }
        errno = error;
        Fail(path, "cannot open file");
    }
    const std::optional<std::uint64_t> size = file.RegularSize();
    if (!size && errno != 0) {
        Fail(path, "cannot read file");
    }
    if (!size) {
        throw c_nifError(path, "not a regular file");
    }
    // Room for one byte more than the size, so that the read that finds the end is the
    // second one; a file that grew meanwhile is read on to its end, one that shrank to where
    // it ends now.
    std::size_t capacity = static_cast<std::size_t>(*size) + 1;
    c_fileBytes bytes;
    bytes.data = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
    for (;;) {
        if (bytes.size == capacity) {
            auto larger = std::make_unique_for_overwrite<std::uint8_t[]>(2 * capacity);
            std::memcpy(larger.get(), bytes.data.get(), bytes.size);
            bytes.data = std::move(larger);
            capacity *= 2;
        }
        const std::int64_t got = file.Read(bytes.data.get() + bytes.size, capacity - bytes.size);
        if (got == 0) {
            return bytes;
        }
        if (got < 0) {
            Fail(path, "cannot read file");
        }
        bytes.size += static_cast<std::size_t>(got);
    }
}

}  // namespace nif
