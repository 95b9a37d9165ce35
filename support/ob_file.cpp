#include "support/ob_file.h"

#include <cerrno>
#include <cinttypes>
#include <optional>

#include "support/ob_error_handler.h"
#include "support/ob_log_file.h"
#include "support/path_status.h"
#include "support/system_file.h"

namespace {

constexpr std::int32_t kNullInput = 1;
constexpr std::int32_t kBadInput = 2;
constexpr std::int32_t kFileNotOpen = 3;
constexpr std::int32_t kEndOfFile = 5;

#ifdef _WIN32
std::int64_t TellStream(std::FILE* file) { return _ftelli64(file); }
int SeekStream(std::FILE* file, std::int64_t offset, int origin) { return _fseeki64(file, offset, origin); }
#else
std::int64_t TellStream(std::FILE* file) { return ftello(file); }
int SeekStream(std::FILE* file, std::int64_t offset, int origin)
{
    return fseeko(file, static_cast<off_t>(offset), origin);
}
#endif

}  // namespace

CObFile::~CObFile()
{
    Close();
}

void CObFile::Destroy()
{
    Close();
    filename.Empty();
}

void CObFile::ClearError()
{
    if (stream != nullptr) {
        std::clearerr(stream.get());
    }
}

void CObFile::Close()
{
    if (stream == nullptr) {
        return;
    }
    stream.reset();
    filename.Empty();
}

bool CObFile::CheckOpen() const
{
    if (stream == nullptr) {
        return AddUserError(kFileNotOpen, nullptr);
    }
    return true;
}

std::int32_t CObFile::GetSize()
{
    std::int32_t size = 0;
    return GetSize(size) ? size : 0;
}

bool CObFile::GetSize(std::int32_t& size)
{
    if (!CheckOpen()) {
        return false;
    }
    const long position = std::ftell(stream.get());
    if (position < 0) {
        return AddSystemError("Failed to read file position!");
    }
    const int endResult = std::fseek(stream.get(), 0, SEEK_END);
    const long end = std::ftell(stream.get());
    const int backResult = std::fseek(stream.get(), position, SEEK_SET);
    if (end < 0) {
        return AddSystemError("Failed to get file position!");
    }
    if (endResult != 0 || backResult != 0) {
        return AddSystemError("Failed to reset file position!");
    }
    size = static_cast<std::int32_t>(end);
    return true;
}

std::int64_t CObFile::GetSize64()
{
    std::int64_t size = 0;
    return GetSize64(size) ? size : 0;
}

bool CObFile::GetSize64(std::int64_t& size)
{
    size = 0;
    if (!CheckOpen()) {
        return false;
    }
    const std::int64_t position = TellStream(stream.get());
    if (position < 0) {
        return AddSystemError("Failed to read file position!");
    }
    if (SeekStream(stream.get(), 0, SEEK_END) != 0) {
        return AddSystemError("Failed to move file position!");
    }
    const std::int64_t end = TellStream(stream.get());
    if (end < 0) {
        return AddSystemError("Failed to get file position!");
    }
    if (SeekStream(stream.get(), position, SEEK_SET) != 0) {
        return AddSystemError("Failed to reset file position!");
    }
    size = end;
    return true;
}

bool CObFile::IsEOF() const
{
    return stream != nullptr && std::feof(stream.get()) != 0;
}

bool CObFile::HasError() const
{
    return stream != nullptr && std::ferror(stream.get()) != 0;
}

bool CObFile::Open(const char* name, const char* mode)
{
    Close();
    if (name == nullptr) {
        return AddUserError(kNullInput, "Input filename cannot be NULL!");
    }
    if (mode == nullptr) {
        return AddUserError(kNullInput, "Input file mode cannot be NULL!");
    }
    SystemLog().Printf("Opening '%s' in mode '%s'...", name, mode);
    stream.reset(OpenStream(name, mode));
    if (stream == nullptr) {
        return AddSystemError("Failed to open the file '%s' in mode '%s'!", name, mode);
    }
    filename.Assign(name);
    return true;
}

bool CObFile::Attach(std::FILE* openStream, const char* name)
{
    Close();
    if (openStream == nullptr || name == nullptr) {
        return AddUserError(kNullInput, "Input file stream cannot be NULL!");
    }
    stream.reset(openStream);
    filename.Assign(name);
    return true;
}

bool CObFile::Printf(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    const bool result = VPrintf(format, args);
    va_end(args);
    return result;
}

bool CObFile::VPrintf(const char* format, std::va_list args)
{
    if (!CheckOpen()) {
        return false;
    }
    if (std::vfprintf(stream.get(), format, args) < 0) {
        return AddSystemError("Failed to output formatted string to file!");
    }
    return true;
}

// Every read's checks, and the read itself: fread's count, or nothing when the checks
// already decided the result (kept in `result`).
std::optional<std::int32_t> CObFile::ReadChecked(void* buffer, std::int32_t size, bool& result)
{
    result = false;
    if (!CheckOpen()) {
        return std::nullopt;
    }
    if (size == 0) {
        result = true;
        return std::nullopt;
    }
    if (buffer == nullptr) {
        AddUserError(kNullInput, "File input buffer cannot be NULL!");
        return std::nullopt;
    }
    if (size < 0) {
        AddUserError(kBadInput, "File input buffer size must be positive!");
        return std::nullopt;
    }
    return static_cast<std::int32_t>(std::fread(buffer, 1, static_cast<std::size_t>(size), stream.get()));
}

bool CObFile::ShortRead(std::int32_t count, std::int32_t size)
{
    return AddSystemError("Failed to read data from file! Only %u of %d bytes input.", static_cast<unsigned>(count), size);
}

bool CObFile::Read(void* buffer, std::int32_t size, std::int32_t& count)
{
    bool result = false;
    const std::optional<std::int32_t> got = ReadChecked(buffer, size, result);
    count = got.value_or(0);
    if (!got) {
        return result;
    }
    return count < size ? ShortRead(count, size) : true;
}

bool CObFile::Read(void* buffer, std::int32_t size)
{
    bool result = false;
    const std::optional<std::int32_t> got = ReadChecked(buffer, size, result);
    if (!got) {
        return result;
    }
    if (*got < size) {
        return std::ferror(stream.get()) != 0 ? ShortRead(*got, size) : AddUserError(kEndOfFile, nullptr);
    }
    return true;
}

bool CObFile::ReadAvailable(void* buffer, std::int32_t size, std::int32_t& count)
{
    bool result = false;
    const std::optional<std::int32_t> got = ReadChecked(buffer, size, result);
    count = got.value_or(0);
    if (!got) {
        return result;
    }
    return count < size && std::ferror(stream.get()) != 0 ? ShortRead(count, size) : true;
}

bool CObFile::ReadAvailableAt(std::int64_t position, void* buffer, std::int32_t size, std::int32_t& count)
{
    count = 0;
    if (!CheckOpen()) {
        return false;
    }
    if (size <= 0) {
        return size == 0 ? true : AddUserError(kBadInput, "File input buffer size must be positive!");
    }
    if (buffer == nullptr) {
        return AddUserError(kNullInput, "File input buffer cannot be NULL!");
    }
    auto* bytes = static_cast<char*>(buffer);
    while (count < size) {
        const std::int64_t got = ReadStreamAt(stream.get(), position + count, bytes + count, static_cast<std::size_t>(size - count));
        if (got < 0) {
            return ShortRead(count, size);
        }
        if (got == 0) {
            break;
        }
        count += static_cast<std::int32_t>(got);
    }
    return true;
}

bool CObFile::ReadLine(CObString& line)
{
    line.Empty();
    if (!CheckOpen()) {
        return false;
    }
    if (std::feof(stream.get()) != 0) {
        return true;
    }
    for (;;) {
        const int byte = std::fgetc(stream.get());
        if (byte == EOF) {
            if (std::ferror(stream.get()) != 0) {
                return AddSystemError("Failed to read byte from file!");
            }
            return true;
        }
        if (byte == '\n') {
            return true;
        }
        line.Append(static_cast<char>(byte));
        if (std::feof(stream.get()) != 0) {
            return true;
        }
    }
}

bool CObFile::ReadChar(char& value) { return Read(&value, sizeof value); }
bool CObFile::ReadShort(std::int16_t& value) { return Read(&value, sizeof value); }
bool CObFile::ReadLong(std::int32_t& value) { return Read(&value, sizeof value); }
bool CObFile::ReadInt64(std::int64_t& value) { return Read(&value, sizeof value); }
bool CObFile::ReadDWord(std::uint32_t& value) { return Read(&value, sizeof value); }
bool CObFile::ReadQWord(std::uint64_t& value) { return Read(&value, sizeof value); }

bool CObFile::Seek(std::int32_t offset)
{
    if (!CheckOpen()) {
        return false;
    }
    if (std::fseek(stream.get(), offset, SEEK_SET) != 0) {
        // The offset is printed as the 32-bit unsigned value it was on the original platform.
        return AddSystemError("Failed to set the absolute file position to %lu!",
                              static_cast<unsigned long>(static_cast<std::uint32_t>(offset)));
    }
    return true;
}

bool CObFile::SeekRelative(std::int32_t offset)
{
    if (!CheckOpen()) {
        return false;
    }
    if (std::fseek(stream.get(), offset, SEEK_CUR) != 0) {
        return AddSystemError("Failed to set the relative file position to %lu!",
                              static_cast<unsigned long>(static_cast<std::uint32_t>(offset)));
    }
    return true;
}

bool CObFile::Seek64(std::int64_t offset)
{
    if (!CheckOpen()) {
        return false;
    }
    std::fflush(stream.get());
    if (SeekStream(stream.get(), offset, SEEK_SET) < 0) {
        return AddSystemError("Failed to set the file position to %" PRId64 "!", offset);
    }
    return true;
}

std::int32_t CObFile::Tell()
{
    if (stream == nullptr) {
        return -1;
    }
    return static_cast<std::int32_t>(std::ftell(stream.get()));
}

bool CObFile::Tell(std::int32_t& position)
{
    if (!CheckOpen()) {
        return false;
    }
    position = static_cast<std::int32_t>(std::ftell(stream.get()));
    if (position < 0) {
        return AddSystemError("Failed to get current file position!");
    }
    return true;
}

std::int64_t CObFile::Tell64()
{
    std::int64_t position = 0;
    return Tell64(position) ? position : 0;
}

bool CObFile::Tell64(std::int64_t& position)
{
    if (!CheckOpen()) {
        return false;
    }
    position = TellStream(stream.get());
    if (position < 0) {
        return AddSystemError("Failed to get current file position!");
    }
    return true;
}

bool CObFile::WriteBytes(const void* buffer, std::int32_t size, bool flush)
{
    if (!CheckOpen()) {
        return false;
    }
    if (size == 0) {
        return true;
    }
    if (buffer == nullptr) {
        return AddUserError(kNullInput, "File output buffer cannot be NULL!");
    }
    if (size < 0) {
        return AddUserError(kBadInput, "File output buffer size must be positive!");
    }
    const std::size_t written = std::fwrite(buffer, 1, static_cast<std::size_t>(size), stream.get());
    if (written < static_cast<std::size_t>(size)) {
        return AddSystemError("Failed to write data to file! Only %u of %d bytes output.",
                              static_cast<unsigned>(written), size);
    }
    if (flush) {
        std::fflush(stream.get());
    }
    return true;
}

bool CObFile::Write(const void* buffer, std::int32_t size)
{
    return WriteBytes(buffer, size, true);
}

bool CObFile::WriteBuffered(const void* buffer, std::int32_t size)
{
    return WriteBytes(buffer, size, false);
}

bool CObFile::Flush()
{
    if (!CheckOpen()) {
        return false;
    }
    if (std::fflush(stream.get()) != 0 || std::ferror(stream.get()) != 0) {
        return AddSystemError("Failed to flush the file '%s'!", filename.c_str());
    }
    return true;
}

bool CObFile::Sync()
{
    if (!Flush()) {
        return false;
    }
    if (!SyncStream(stream.get())) {
        return AddSystemError("Failed to flush the file '%s'!", filename.c_str());
    }
    return true;
}

bool CObFile::WriteChar(char value) { return Write(&value, sizeof value); }
bool CObFile::WriteShort(std::int16_t value) { return Write(&value, sizeof value); }
bool CObFile::WriteLong(std::int32_t value) { return Write(&value, sizeof value); }
bool CObFile::WriteInt64(std::int64_t value) { return Write(&value, sizeof value); }
bool CObFile::WriteDWord(std::uint32_t value) { return Write(&value, sizeof value); }
bool CObFile::WriteQWord(std::uint64_t value) { return Write(&value, sizeof value); }

bool GetFileInfo(const char* filename, std::int64_t& size, std::int64_t& lastWriteTime)
{
    size = 0;
    lastWriteTime = 0;
    if (filename == nullptr) {
        return false;
    }
    const std::optional<c_pathStatus> status = PathStatus(filename);
    if (!status || status->kind != e_pathKind::Regular) {
        return false;
    }
    size = static_cast<std::int64_t>(status->size);
    lastWriteTime = status->lastWriteTime;
    return true;
}
