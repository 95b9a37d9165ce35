#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "support/ob_file.h"

// A copy in memory of the bytes an extraction writes, so that a second destination costs
// no second read of the archive. Past `limit` bytes the copy is given up.
struct c_keptBytes {
    explicit c_keptBytes(std::size_t byteLimit) : limit(byteLimit) {}
    void Append(const void* data, std::size_t size);

    std::string bytes;
    std::size_t limit;
    bool complete = true;  // false once the limit was passed
};

// The two ways an archive entry reaches its destination. Both read from input's current
// position and write to output without flushing it; the caller flushes once at the end.
// With kept, every byte written is appended to it as well.

// Copies size stored bytes.
bool CopyRaw(CObFile& output, CObFile& input, std::uint32_t size, c_keptBytes* kept = nullptr);

// Skips the 4-byte length prefix and inflates the zlib stream that follows, which must end
// within the size bytes after the prefix (or the end of the archive, when that comes first).
// The end of the stream ends the copy with success, whatever the output's length.
bool CopyInflated(CObFile& output, CObFile& input, std::uint32_t size, c_keptBytes* kept = nullptr);
