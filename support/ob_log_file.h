#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "support/printf_format.h"

// Receives every ordinary log line (format and arguments) with the user value given
// when it was set.
using ObLogListener = void (*)(const char* format, std::va_list args, std::int32_t userValue);

// The support library's diagnostic log. Each line is stamped with the time of day and
// the processor clock and flushed at once. Closed, it ignores every write.
class CObLogFile {
public:
    CObLogFile() = default;
    CObLogFile(const CObLogFile&) = delete;
    CObLogFile& operator=(const CObLogFile&) = delete;
    virtual ~CObLogFile();
    virtual void Destroy();

    // Opens (or reopens) the log on a file; the mode is an fopen mode such as "wt" or "at".
    bool Open(const char* filename, const char* mode);
    bool IsOpen() const { return stream != nullptr; }
    void Close();

    void SetListener(ObLogListener function, std::int32_t userValue);

    QM_PRINTF_FORMAT(2, 3) void Printf(const char* format, ...);
    // A line that does not reach the listener: the error handler's report lines.
    QM_PRINTF_FORMAT(2, 3) void PrintfNoListener(const char* format, ...);
    QM_PRINTF_FORMAT(2, 0) void VPrintf(const char* format, std::va_list args);

private:
    struct c_streamCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    void WriteTime();

    std::unique_ptr<std::FILE, c_streamCloser> stream;
    bool inReport = false;
    std::int32_t listenerUserValue = 0;
    ObLogListener listener = nullptr;
};

// The one log of the support library; closed unless someone opens it.
CObLogFile& SystemLog();
