#include "support/system_file.h"

#include <cerrno>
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
    }
    return O_RDONLY | O_CLOEXEC;
}

}  // namespace

// Created with the permissions a plain open for writing gives, the umask applied.
c_systemFile::c_systemFile(const std::string& path, e_open how) : descriptor(::open(path.c_str(), OpenFlags(how), 0666))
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

std::FILE* c_systemFile::ToWriteStream()
{
    std::FILE* stream = ::fdopen(descriptor, "wb");
    if (stream != nullptr) {
        descriptor = -1;
    }
    return stream;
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
