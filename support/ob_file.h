#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>

#include "support/ob_string.h"
#include "support/printf_format.h"

// The support library's file: a buffered stdio stream that reports every failure through
// the error handler and returns false instead of throwing. Values are raw bytes in the
// machine's (little-endian) byte order.
class CObFile {
public:
    CObFile() = default;
    CObFile(const CObFile&) = delete;
    CObFile& operator=(const CObFile&) = delete;
    virtual ~CObFile();

    virtual void Destroy();
    virtual void ClearError();
    virtual void Close();

    virtual const char* GetFilename() const { return filename.c_str(); }
    virtual std::int32_t GetSize();
    virtual bool GetSize(std::int32_t& size);
    virtual std::int64_t GetSize64();
    virtual bool GetSize64(std::int64_t& size);

    virtual bool IsOpen() const { return stream != nullptr; }
    virtual bool IsEOF() const;
    virtual bool HasError() const;

    virtual bool Open(const char* name, const char* mode);
    // Takes over a stream opened elsewhere (for instance from a descriptor of mkstemp).
    virtual bool Attach(std::FILE* openStream, const char* name);

    QM_PRINTF_FORMAT(2, 3) virtual bool Printf(const char* format, ...);
    QM_PRINTF_FORMAT(2, 0) virtual bool VPrintf(const char* format, std::va_list args);

    virtual bool Read(void* buffer, std::int32_t size, std::int32_t& count);
    virtual bool Read(void* buffer, std::int32_t size);
    // Reads up to size bytes; stopping early at the end of the file is no failure.
    virtual bool ReadAvailable(void* buffer, std::int32_t size, std::int32_t& count);
    // The same at an absolute position, leaving the stream's own position alone: one system
    // call for what a seek and a read would take two.
    virtual bool ReadAvailableAt(std::int64_t position, void* buffer, std::int32_t size, std::int32_t& count);
    virtual bool ReadLine(CObString& line);
    virtual bool ReadChar(char& value);
    virtual bool ReadShort(std::int16_t& value);
    virtual bool ReadLong(std::int32_t& value);
    virtual bool ReadInt64(std::int64_t& value);
    virtual bool ReadDWord(std::uint32_t& value);
    virtual bool ReadQWord(std::uint64_t& value);

    virtual bool Seek(std::int32_t offset);
    virtual bool SeekRelative(std::int32_t offset);
    virtual bool Seek64(std::int64_t offset);

    virtual std::int32_t Tell();
    virtual bool Tell(std::int32_t& position);
    virtual std::int64_t Tell64();
    virtual bool Tell64(std::int64_t& position);

    // Writes and flushes, so that what was written is in the file even if a later step fails.
    virtual bool Write(const void* buffer, std::int32_t size);
    // Writes without the flush, for bulk output that ends with one Flush.
    virtual bool WriteBuffered(const void* buffer, std::int32_t size);
    virtual bool Flush();
    // Flushes and waits until the bytes are on the disk.
    virtual bool Sync();
    virtual bool WriteChar(char value);
    virtual bool WriteShort(std::int16_t value);
    virtual bool WriteLong(std::int32_t value);
    virtual bool WriteInt64(std::int64_t value);
    virtual bool WriteDWord(std::uint32_t value);
    virtual bool WriteQWord(std::uint64_t value);

private:
    struct c_streamCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    bool CheckOpen() const;
    std::optional<std::int32_t> ReadChecked(void* buffer, std::int32_t size, bool& result);
    static bool ShortRead(std::int32_t count, std::int32_t size);
    bool WriteBytes(const void* buffer, std::int32_t size, bool flush);

    std::unique_ptr<std::FILE, c_streamCloser> stream;
    CObString filename;
};

// Size and last-write time (100-nanosecond intervals since 1 January 1601, UTC) of a file,
// without opening it as a stream. Records no error.
bool GetFileInfo(const char* filename, std::int64_t& size, std::int64_t& lastWriteTime);
