#include "bsa/bsa_copy.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <zlib.h>
#ifdef QM_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif

#include "support/ob_error.h"
#include "support/ob_error_handler.h"

namespace {

constexpr std::uint32_t kInflateOutputChunk = 1 << 18;

const char* StreamMessage(const z_stream& stream)
{
    return stream.msg == nullptr ? "" : stream.msg;
}

// Records a zlib failure and describes it for the caller that asked.
bool ZlibFailure(int code, const char* message, std::string* problem)
{
    if (problem != nullptr) {
        const std::string description = GetZlibErrorText(code, 0).str();
        *problem = *message == '\0' ? description : std::string(message) + " (" + description + ")";
    }
    return AddZlibError(code, "%s", message);
}

class c_inflater {
public:
    c_inflater() = default;
    c_inflater(const c_inflater&) = delete;
    c_inflater& operator=(const c_inflater&) = delete;
    ~c_inflater()
    {
        if (initialised) {
            inflateEnd(&stream);
        }
    }

    bool Init(std::string* problem)
    {
        const int result = inflateInit(&stream);
        if (result != Z_OK) {
            return ZlibFailure(result, StreamMessage(stream), problem);
        }
        initialised = true;
        return true;
    }

    z_stream stream{};

private:
    bool initialised = false;
};

// zlib's streaming inflater: it needs no length in advance, and its result codes and
// messages are what a broken stream reports.
bool InflateStreaming(const std::string& input, std::string& contents, std::string* problem)
{
    c_inflater inflater;
    if (!inflater.Init(problem)) {
        return false;
    }
    z_stream& stream = inflater.stream;
    const auto out = std::make_unique_for_overwrite<unsigned char[]>(kInflateOutputChunk);
    std::size_t consumed = 0;
    contents.clear();
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        if (stream.avail_in == 0) {
            if (consumed == input.size()) {
                return ZlibFailure(Z_BUF_ERROR, "Compressed data ends before its zlib stream does!", problem);
            }
            const std::size_t chunk = std::min<std::size_t>(input.size() - consumed, 1u << 30);
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data() + consumed));
            stream.avail_in = static_cast<uInt>(chunk);
            consumed += chunk;
        }
        stream.next_out = out.get();
        stream.avail_out = kInflateOutputChunk;
        result = inflate(&stream, Z_NO_FLUSH);
        if (result == Z_NEED_DICT) {
            return ZlibFailure(Z_DATA_ERROR, StreamMessage(stream), problem);
        }
        if (result == Z_STREAM_ERROR || result == Z_DATA_ERROR || result == Z_MEM_ERROR) {
            return ZlibFailure(result, StreamMessage(stream), problem);
        }
        const std::uint32_t produced = kInflateOutputChunk - stream.avail_out;
        if (produced > kLargestEntry - contents.size()) {
            if (problem != nullptr) {
                *problem = "Entry exceeds the largest size an archive can hold!";
            }
            return AddGeneralError("Entry exceeds the largest size an archive can hold!");
        }
        contents.append(reinterpret_cast<const char*>(out.get()), produced);
    }
    return true;
}

#ifdef QM_HAVE_LIBDEFLATE
struct c_decompressorFree {
    void operator()(libdeflate_decompressor* decompressor) const { libdeflate_free_decompressor(decompressor); }
};

// Inflates in one call into room of the declared length, several times faster than zlib.
// False when the stream does not fit that room or is broken; zlib then has its say.
bool InflateInOneCall(const c_storedEntry& entry, std::string& contents)
{
    thread_local const std::unique_ptr<libdeflate_decompressor, c_decompressorFree> decompressor(
        libdeflate_alloc_decompressor());
    if (!decompressor || entry.declaredLength > kLargestEntry) {
        return false;
    }
    contents.resize(entry.declaredLength);
    std::size_t used = 0;
    std::size_t produced = 0;
    const libdeflate_result result = libdeflate_zlib_decompress_ex(
        decompressor.get(), entry.bytes.data(), entry.bytes.size(), contents.data(), contents.size(), &used, &produced);
    if (result != LIBDEFLATE_SUCCESS) {
        return false;
    }
    contents.resize(produced);
    return true;
}
#endif

}  // namespace

bool ReadStoredEntry(CObFile& input, std::int64_t position, std::uint32_t size, bool compressed, c_storedEntry& entry)
{
    constexpr std::int32_t kEndOfFile = 5;
    entry.compressed = compressed;
    entry.declaredLength = 0;
    entry.bytes.clear();
    std::int32_t count = 0;
    if (!compressed) {
        entry.bytes.resize(size);
        if (!input.ReadAvailableAt(position, entry.bytes.data(), static_cast<std::int32_t>(size), count)) {
            return false;
        }
        return count == static_cast<std::int32_t>(size) || AddUserError(kEndOfFile, nullptr);
    }
    // The 4-byte length prefix and the stream in one read: one system call a record.
    constexpr std::uint32_t kPrefix = 4;
    if (size > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()) - kPrefix) {
        return AddUserError(kEndOfFile, nullptr);
    }
    entry.bytes.resize(size + kPrefix);
    if (!input.ReadAvailableAt(position, entry.bytes.data(), static_cast<std::int32_t>(size + kPrefix), count)) {
        return false;
    }
    if (count < static_cast<std::int32_t>(kPrefix)) {
        return AddUserError(kEndOfFile, nullptr);
    }
    const auto* prefix = reinterpret_cast<const unsigned char*>(entry.bytes.data());
    entry.declaredLength = static_cast<std::uint32_t>(prefix[0]) | (static_cast<std::uint32_t>(prefix[1]) << 8) |
                           (static_cast<std::uint32_t>(prefix[2]) << 16) | (static_cast<std::uint32_t>(prefix[3]) << 24);
    entry.bytes.resize(static_cast<std::size_t>(count));
    entry.bytes.erase(0, kPrefix);
    return true;
}

bool DecodeEntry(c_storedEntry&& entry, std::string& contents, std::string* problem)
{
    if (!entry.compressed) {
        contents = std::move(entry.bytes);
        return true;
    }
    // An empty compressed entry holds its prefix only.
    if (entry.bytes.empty()) {
        contents.clear();
        return true;
    }
#ifdef QM_HAVE_LIBDEFLATE
    if (InflateInOneCall(entry, contents)) {
        return true;
    }
#endif
    return InflateStreaming(entry.bytes, contents, problem);
}
