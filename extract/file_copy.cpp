#include "extract/file_copy.h"

#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Removes the temporary file unless the copy was committed.
class c_temporaryFile {
public:
    explicit c_temporaryFile(std::string filePath) : path(std::move(filePath)) {}
    ~c_temporaryFile()
    {
        if (!committed) {
            std::remove(path.c_str());
        }
    }
    c_temporaryFile(const c_temporaryFile&) = delete;
    c_temporaryFile& operator=(const c_temporaryFile&) = delete;
    void Commit() { committed = true; }

private:
    std::string path;
    bool committed = false;
};

// The permissions a plain open for writing would give, read once per run.
mode_t DefaultFileMode()
{
    static const mode_t mode = [] {
        const mode_t mask = umask(0);
        umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    return mode;
}

bool WriteAll(int to, const char* bytes, std::size_t size)
{
    for (std::size_t written = 0; written < size;) {
        const ssize_t put = write(to, bytes + written, size - written);
        if (put <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(put);
    }
    return true;
}

bool CopyBytes(int from, int to)
{
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = read(from, buffer, sizeof buffer);
        if (got == 0) {
            return true;
        }
        if (got < 0 || !WriteAll(to, buffer, static_cast<std::size_t>(got))) {
            return false;
        }
    }
}

// Fills a temporary file beside target through write and renames it over target; the
// temporary file is gone again unless that worked.
template <typename WriteFunction>
bool ReplaceSafely(const std::string& target, WriteFunction writeContents)
{
    const std::size_t separator = target.find_last_of('/');
    std::string temporary = (separator == std::string::npos ? std::string() : target.substr(0, separator + 1)) + ".quillmere-XXXXXX";
    const int to = mkstemp(temporary.data());
    if (to < 0) {
        return false;
    }
    c_temporaryFile guard(temporary);
    bool ok = writeContents(to);
    ok = fchmod(to, DefaultFileMode()) == 0 && ok;
    ok = close(to) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), target.c_str()) != 0) {
        return false;
    }
    guard.Commit();
    return true;
}

}  // namespace

bool CopyFileSafely(const std::string& source, const std::string& target)
{
    const int from = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0) {
        return false;
    }
    const bool ok = ReplaceSafely(target, [from](int to) { return CopyBytes(from, to); });
    close(from);
    return ok;
}

bool WriteFileSafely(const std::string& target, std::string_view bytes)
{
    return ReplaceSafely(target, [bytes](int to) { return WriteAll(to, bytes.data(), bytes.size()); });
}

std::optional<std::string> ReadSmallFile(const std::string& path, std::size_t limit)
{
    const int from = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0) {
        return std::nullopt;
    }
    struct stat info {};
    std::optional<std::string> contents;
    if (fstat(from, &info) == 0 && S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) <= limit) {
        // Room for one byte more than the size, so that the read that finds the end is the
        // second one; a file that grew meanwhile is read on to its end.
        contents.emplace(static_cast<std::size_t>(info.st_size) + 1, '\0');
        std::size_t length = 0;
        for (;;) {
            if (length == contents->size()) {
                contents->resize(2 * length);
            }
            const ssize_t got = read(from, contents->data() + length, contents->size() - length);
            if (got == 0) {
                contents->resize(length);
                break;
            }
            if (got < 0 || length + static_cast<std::size_t>(got) > limit) {
                contents.reset();
                break;
            }
            length += static_cast<std::size_t>(got);
        }
    }
    close(from);
    return contents;
}
