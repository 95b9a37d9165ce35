#pragma once

#include <cstdint>
#include <memory>

#include "support/ob_file.h"

// Reads parts of an archive's directory. One region of the file is held in memory, loaded
// with a single read; reads inside it are copies, reads outside it go to the file, so a
// short read fails with the file layer's own error.
class c_bsaDirectoryReader {
public:
    explicit c_bsaDirectoryReader(CObFile& archiveFile, std::int64_t archiveSize)
        : file(archiveFile), fileSize(archiveSize)
    {
    }

    // Loads [start, end), clamped to the file; nothing is loaded for an empty range.
    bool Load(std::int64_t start, std::int64_t end);
    bool Read(std::int64_t position, void* destination, std::int32_t size);

    std::int64_t FileSize() const { return fileSize; }
    // Bytes the file holds from position on (0 past its end).
    std::int64_t BytesFrom(std::int64_t position) const
    {
        return position < fileSize ? fileSize - position : 0;
    }

private:
    CObFile& file;
    std::int64_t fileSize;
    std::int64_t regionStart = 0;
    std::int64_t regionLength = 0;
    std::unique_ptr<unsigned char[]> region;
};
