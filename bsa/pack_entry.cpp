#include "bsa/pack_entry.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>

#include "bsa/zlib_compress.h"
#include "support/system_file.h"

namespace {

constexpr std::size_t kLengthPrefix = 4;

// The whole file; 0, or the errno of the failure. A file larger than limit is not read: its
// size goes to tooLarge. The room first made is one byte more than the size found, so that
// the file is read at once and its end found by the next read; a file that grows meanwhile
// is read as it is then, up to one byte past the limit.
int ReadWhole(const std::string& path, std::uint64_t limit, std::vector<unsigned char>& bytes, std::uint64_t& tooLarge)
{
    c_systemFile file(path, c_systemFile::e_open::Read);
    const std::optional<std::uint64_t> regularSize = file.RegularSize();
    if (!file.IsOpen() || (!regularSize && errno != 0)) {
        return errno;
    }
    const std::uint64_t size = regularSize.value_or(0);
    if (size > limit) {
        tooLarge = size;
        return 0;
    }
    const std::uint64_t wanted = limit + 1;
    bytes.resize(static_cast<std::size_t>(size + 1));
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() >= wanted) {
                break;
            }
            bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size() * 2, wanted)));
        }
        const std::int64_t count = file.Read(bytes.data() + filled, bytes.size() - filled);
        if (count < 0) {
            return errno;
        }
        if (count == 0) {
            break;
        }
        filled += static_cast<std::size_t>(count);
    }
    bytes.resize(filled);
    if (filled > limit) {
        tooLarge = filled;
    }
    return 0;
}

void AppendLength(std::vector<unsigned char>& bytes, std::size_t length)
{
    for (std::size_t index = 0; index < kLengthPrefix; ++index) {
        bytes.push_back(static_cast<unsigned char>((length >> (8 * index)) & 0xFF));
    }
}

}  // namespace

c_packedEntry PackEntry(const std::string& path, bool compress, std::uint64_t sizeLimit)
{
    c_packedEntry entry;
    std::vector<unsigned char> contents;
    entry.readError = ReadWhole(path, sizeLimit, contents, entry.tooLarge);
    if (entry.readError != 0 || entry.tooLarge != 0) {
        return entry;
    }
    // Only a stream that leaves the entry smaller than the file is worth keeping.
    if (compress && contents.size() > kLengthPrefix + 1) {
        std::vector<unsigned char> packed;
        packed.reserve(contents.size() - 1);
        AppendLength(packed, contents.size());
        packed.resize(contents.size() - 1);
        const std::size_t length = ZlibCompress(contents.data(), contents.size(), packed.data() + kLengthPrefix,
                                                packed.size() - kLengthPrefix);
        if (length > 0) {
            packed.resize(kLengthPrefix + length);
            entry.bytes = std::move(packed);
            entry.compressed = true;
            return entry;
        }
    }
    entry.bytes = std::move(contents);
    return entry;
}
