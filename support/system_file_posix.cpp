#include "support/system_file.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int OpenFlags(c_systemFile::e_open how)
{
    switch (how) {
    case c_systemFile::e_open::Read:
        return O_RDONLY | O_CLOEXEC;
    case c_systemFile::e_open::ReadWithoutWaiting:
        return O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    case c_systemFile::e_open::CreateNew:
        return O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
    case c_systemFile::e_open::CreateUnnamed:
        return O_WRONLY | O_TMPFILE | O_CLOEXEC;
    }
    return O_RDONLY | O_CLOEXEC;
}

// An unnamed file is named by its descriptor where the kernel lets the process that made it
// do so (Linux 6.10 and later, or with the right to read any folder), else through its entry
// in /proc, which costs a walk through /proc per file. Without /proc an older kernel could
// never name it, so none is made there.
bool CanNameUnnamedFiles()
{
    static const bool can = ::access("/proc/self/fd", X_OK) == 0;
    return can;
}

std::atomic<bool> namesByDescriptor{true};

bool LinkThroughProc(int descriptor, const char* path)
{
    char entry[32];
    std::snprintf(entry, sizeof entry, "/proc/self/fd/%d", descriptor);
    return ::linkat(AT_FDCWD, entry, AT_FDCWD, path, AT_SYMLINK_FOLLOW) == 0;
}

int Open(const std::string& path, c_systemFile::e_open how)
{
    if (how == c_systemFile::e_open::CreateUnnamed && !CanNameUnnamedFiles()) {
        errno = EOPNOTSUPP;
        return -1;
    }
    // Created with the permissions a plain open for writing gives, the umask applied.
    return ::open(path.c_str(), OpenFlags(how), 0666);
}

}  // namespace

c_systemFile::c_systemFile(const std::string& path, e_open how) : descriptor(Open(path, how))
{
}

c_systemFile::~c_systemFile()
{
    if (descriptor >= 0) {
        ::close(descriptor);
    }
}

std::optional<std::uint64_t> c_systemFile::RegularSize() const
{
    struct stat info {};
    if (descriptor < 0 || ::fstat(descriptor, &info) != 0) {
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        errno = 0;
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(info.st_size);
}

std::int64_t c_systemFile::Read(void* buffer, std::size_t size)
{
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, size);
        if (got >= 0 || errno != EINTR) {
            return got;
        }
    }
}

std::int64_t c_systemFile::Write(const void* buffer, std::size_t size)
{
    for (;;) {
        const ssize_t put = ::write(descriptor, buffer, size);
        if (put >= 0 || errno != EINTR) {
            return put;
        }
    }
}

bool c_systemFile::Sync()
{
    return ::fsync(descriptor) == 0;
}

bool c_systemFile::Close()
{
    const int closing = descriptor;
    descriptor = -1;
    return ::close(closing) == 0;
}

std::FILE* c_systemFile::WriteStream()
{
    const int second = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    if (second < 0) {
        return nullptr;
    }
    std::FILE* stream = ::fdopen(second, "wb");
    if (stream == nullptr) {
        ::close(second);
    }
    return stream;
}

bool c_systemFile::LinkAs(const std::string& path)
{
    if (namesByDescriptor.load(std::memory_order_relaxed)) {
        if (::linkat(descriptor, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0) {
            return true;
        }
        // Older kernels refuse an unprivileged process with ENOENT or EPERM, the same errors
        // a missing folder or a refused folder give; /proc tells them apart.
        if (errno != ENOENT && errno != EPERM) {
            return false;
        }
        if (!LinkThroughProc(descriptor, path.c_str())) {
            return false;
        }
        namesByDescriptor.store(false, std::memory_order_relaxed);
        return true;
    }
    return LinkThroughProc(descriptor, path.c_str());
}

std::FILE* OpenStream(const char* path, const char* mode)
{
    return std::fopen(path, mode);
}

std::int64_t ReadStreamAt(std::FILE* stream, std::int64_t position, void* buffer, std::size_t size)
{
    for (;;) {
        const ssize_t got = ::pread(::fileno(stream), buffer, size, static_cast<off_t>(position));
        if (got >= 0 || errno != EINTR) {
            return got;
        }
    }
}

bool SyncStream(std::FILE* stream)
{
    return ::fsync(::fileno(stream)) == 0;
}
