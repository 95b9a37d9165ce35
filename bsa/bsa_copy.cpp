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
constexpr std::int32_t kEndOfFile = 5;
// A compressed entry's length prefix, which its stored size does not count.
constexpr std::int64_t kPrefix = 4;

std::int64_t ExtentOf(const c_storedPlace& place)
{
    return place.size + (place.compressed ? kPrefix : 0);
}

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
    // Deflate cannot expand its input more than about 1032 times: room beyond that would be
    // a hostile length prefix's allocation, zero-filled for nothing.
    constexpr std::uint64_t kLargestExpansion = 1032;
    contents.resize(static_cast<std::size_t>(
        std::min<std::uint64_t>(entry.declaredLength, entry.bytes.size() * kLargestExpansion + 64)));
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

bool ReadStoredEntry(CObFile& input, const c_storedPlace& place, c_storedEntry& entry)
{
    c_storedRun run;
    run.Add(place);
    return run.Read(input) && run.Entry(place, entry);
}

bool c_storedRun::Takes(const c_storedPlace& place) const
{
    constexpr std::int64_t kLargestRun = 4 << 20;
    constexpr std::int64_t kLargestGap = 64 << 10;
    return end == 0 || (place.position >= start && place.position <= end + kLargestGap &&
                        std::max(end, place.position + ExtentOf(place)) - start <= kLargestRun);
}

void c_storedRun::Add(const c_storedPlace& place)
{
    const std::int64_t placeEnd = place.position + ExtentOf(place);
    if (end == 0) {
        start = place.position;
        end = placeEnd;
        return;
    }
    start = std::min(start, place.position);
    end = std::max(end, placeEnd);
}

bool c_storedRun::Read(CObFile& input)
{
    if (end - start > std::numeric_limits<std::int32_t>::max()) {
        return AddUserError(kEndOfFile, nullptr);
    }
    // The sizes come from the archive's directory: a large one is believed only as far as the
    // file reaches, so that a hostile record does not make room for a gigabyte it lacks.
    constexpr std::int64_t kTrustedLength = 1 << 20;
    std::int64_t length = end - start;
    if (length > kTrustedLength) {
        std::int64_t fileSize = 0;
        if (!input.GetSize64(fileSize)) {
            return false;
        }
        length = std::clamp<std::int64_t>(fileSize - start, 0, length);
    }
    bytes.resize(static_cast<std::size_t>(length));
    if (length == 0) {
        return true;
    }
    std::int32_t count = 0;
    const bool read = input.ReadAvailableAt(start, bytes.data(), static_cast<std::int32_t>(bytes.size()), count);
    bytes.resize(static_cast<std::size_t>(count));
    return read;
}

bool c_storedRun::Entry(const c_storedPlace& place, c_storedEntry& entry) const
{
    entry.compressed = place.compressed;
    entry.declaredLength = 0;
    entry.bytes.clear();
    const std::int64_t offset = place.position - start;
    const std::int64_t available = std::max<std::int64_t>(0, static_cast<std::int64_t>(bytes.size()) - offset);
    if (!place.compressed) {
        if (available < place.size) {
            return AddUserError(kEndOfFile, nullptr);
        }
        entry.bytes.assign(bytes, static_cast<std::size_t>(offset), place.size);
        return true;
    }
    const std::int64_t got = std::min(available, ExtentOf(place));
    if (got < kPrefix) {
        return AddUserError(kEndOfFile, nullptr);
    }
    const auto* prefix = reinterpret_cast<const unsigned char*>(bytes.data() + offset);
    entry.declaredLength = static_cast<std::uint32_t>(prefix[0]) | (static_cast<std::uint32_t>(prefix[1]) << 8) |
                           (static_cast<std::uint32_t>(prefix[2]) << 16) | (static_cast<std::uint32_t>(prefix[3]) << 24);
    entry.bytes.assign(bytes, static_cast<std::size_t>(offset + kPrefix), static_cast<std::size_t>(got - kPrefix));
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
