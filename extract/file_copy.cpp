#include "extract/file_copy.h"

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

bool CopyBytes(int from, int to)
{
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = read(from, buffer, sizeof buffer);
        if (got == 0) {
            return true;
        }
        if (got < 0) {
            return false;
        }
        for (ssize_t written = 0; written < got;) {
            const ssize_t put = write(to, buffer + written, static_cast<std::size_t>(got - written));
            if (put <= 0) {
                return false;
            }
            written += put;
        }
    }
}

}  // namespace

bool CopyFileSafely(const std::string& source, const std::string& target)
{
    const int from = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0) {
        return false;
    }
    const std::size_t separator = target.find_last_of('/');
    std::string temporary = (separator == std::string::npos ? std::string() : target.substr(0, separator + 1)) + ".quillmere-XXXXXX";
    const int to = mkstemp(temporary.data());
    if (to < 0) {
        close(from);
        return false;
    }
    c_temporaryFile guard(temporary);
    bool ok = CopyBytes(from, to);
    close(from);
    const mode_t mask = umask(0);
    umask(mask);
    ok = fchmod(to, 0666 & ~mask) == 0 && ok;
    ok = close(to) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), target.c_str()) != 0) {
        return false;
    }
    guard.Commit();
    return true;
}
