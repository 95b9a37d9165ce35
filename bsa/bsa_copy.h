#pragma once

#include <cstdint>

#include "support/ob_file.h"

// The two ways an archive entry reaches its destination. Both read from input's current
// position and write to output without flushing it; the caller flushes once at the end.

// Copies size stored bytes.
bool CopyRaw(CObFile& output, CObFile& input, std::uint32_t size);

// Skips the 4-byte length prefix and inflates the zlib stream that follows, which must end
// within the size bytes after the prefix (or the end of the archive, when that comes first).
// The end of the stream ends the copy with success, whatever the output's length.
bool CopyInflated(CObFile& output, CObFile& input, std::uint32_t size);
