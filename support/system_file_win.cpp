#include "support/system_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <windows.h>

#include "support/wide_text.h"
#include "support/windows_error.h"

namespace {

int OpenFlags(c_systemFile::e_open how)
{
    switch (how) {
    case c_systemFile::e_open::Read:
    case c_systemFile::e_open::ReadWithoutWaiting:
        return _O_RDONLY | _O_BINARY | _O_NOINHERIT;
    case c_systemFile::e_open::CreateNew:
    case c_systemFile::e_open::CreateUnnamed:
        return _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT;
    }
    return _O_RDONLY | _O_BINARY | _O_NOINHERIT;
}

// The C library's calls take an unsigned int count.
unsigned int Chunk(std::size_t size)
{
    return static_cast<unsigned int>(std::min<std::size_t>(size, INT_MAX));
}

}  // namespace

// Windows has no unnamed files; the caller falls back on a named temporary file.
c_systemFile::c_systemFile(const std::string& path, e_open how)
    : descriptor(how == e_open::CreateUnnamed ? -1
                                              : _wopen(WideFromUtf8(path).c_str(), OpenFlags(how), _S_IREAD | _S_IWRITE))
{
    if (how == e_open::CreateUnnamed) {
        errno = ENOSYS;
    }
}

c_systemFile::~c_systemFile()
{
    if (descriptor >= 0) {
        _close(descriptor);
    }
}

std::optional<std::uint64_t> c_systemFile::RegularSize() const
{
    struct _stat64 info {};
    if (descriptor < 0 || _fstat64(descriptor, &info) != 0) {
        return std::nullopt;
    }
    if ((info.st_mode & _S_IFMT) != _S_IFREG) {
        errno = 0;
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(info.st_size);
}

std::int64_t c_systemFile::Read(void* buffer, std::size_t size)
{
    return _read(descriptor, buffer, Chunk(size));
}

std::int64_t c_systemFile::Write(const void* buffer, std::size_t size)
{
    return _write(descriptor, buffer, Chunk(size));
}

bool c_systemFile::Sync()
{
    return _commit(descriptor) == 0;
}

bool c_systemFile::Close()
{
    const int closing = descriptor;
    descriptor = -1;
    return _close(closing) == 0;
}

std::FILE* c_systemFile::WriteStream()
{
    const int second = _dup(descriptor);
    if (second < 0) {
        return nullptr;
    }
    std::FILE* stream = _fdopen(second, "wb");
    if (stream == nullptr) {
        _close(second);
    }
    return stream;
}

bool c_systemFile::LinkAs(const std::string&)
{
    errno = ENOSYS;
    return false;
}

std::FILE* OpenStream(const char* path, const char* mode)
{
    return _wfopen(WideFromUtf8(path).c_str(), WideFromUtf8(mode).c_str());
}

// Windows has no pread: a read at an offset moves the file's position, so the stream is
// put back where it was, which also drops what it had buffered from the old position.
std::int64_t ReadStreamAt(std::FILE* stream, std::int64_t position, void* buffer, std::size_t size)
{
    const std::int64_t saved = _ftelli64(stream);
    if (saved < 0) {
        return -1;
    }
    const HANDLE file = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    OVERLAPPED at {};
    at.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(position) & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(position) >> 32);
    DWORD got = 0;
    const bool read = ReadFile(file, buffer, Chunk(size), &got, &at) != 0 || GetLastError() == ERROR_HANDLE_EOF;
    if (!read) {
        SetErrnoFromLastError();
    }
    if (_fseeki64(stream, saved, SEEK_SET) != 0 || !read) {
        return -1;
    }
    return got;
}

bool SyncStream(std::FILE* stream)
{
    return _commit(_fileno(stream)) == 0;
}
