#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

// A file opened by the system's own calls, in binary mode, not inherited by programs this
// one starts, and closed with the object. Paths are UTF-8. Every failure leaves errno set.
class c_systemFile {
public:
    enum class e_open {
        Read,
        // Returns at once for a FIFO (which RegularSize then refuses) instead of waiting for
        // a writer; a regular file reads as usual.
        ReadWithoutWaiting,
        // Creates the file, which must not exist yet.
        CreateNew,
        // Creates a file without a name in the folder that path names; LinkAs names it once
        // it is whole, and a process killed before that leaves nothing behind. Fails where
        // the system or the file system has no such files.
        CreateUnnamed,
    };

    c_systemFile(const std::string& path, e_open how);
    c_systemFile(const c_systemFile&) = delete;
    c_systemFile& operator=(const c_systemFile&) = delete;
    ~c_systemFile();

    bool IsOpen() const { return descriptor >= 0; }
    // The size of an open regular file; nothing for anything else (errno stays 0 then).
    std::optional<std::uint64_t> RegularSize() const;
    // Up to size bytes: the count, 0 at the end, -1 on failure. Interrupted calls are retried.
    std::int64_t Read(void* buffer, std::size_t size);
    // Writes some of the bytes: the count, -1 on failure.
    std::int64_t Write(const void* buffer, std::size_t size);
    // Waits until what was written is on the disk.
    bool Sync();
    // Closes now; false when the system reports that the close failed.
    bool Close();
    // A buffered stream for writing through a second descriptor of the file; this object
    // keeps its own, so that the file can still be named after the stream is closed.
    std::FILE* WriteStream();
    // Gives a file made by CreateUnnamed the name path; fails with EEXIST when the name is
    // taken, and always where the system has no unnamed files.
    bool LinkAs(const std::string& path);

private:
    int descriptor = -1;
};

// A buffered stream on a file named in UTF-8, with an fopen mode.
std::FILE* OpenStream(const char* path, const char* mode);

// Reads up to size bytes at an absolute position of a stream opened for reading, leaving
// the stream's position as it was: the count, 0 at the end, -1 on failure.
std::int64_t ReadStreamAt(std::FILE* stream, std::int64_t position, void* buffer, std::size_t size);

// Flushes the stream's file to the disk; false on failure.
bool SyncStream(std::FILE* stream);
