#include "support/ob_log_file.h"

#include <ctime>

#include "support/system_file.h"

CObLogFile::~CObLogFile()
{
    Close();
}

void CObLogFile::Destroy()
{
    Close();
    listener = nullptr;
    listenerUserValue = 0;
}

bool CObLogFile::Open(const char* filename, const char* mode)
{
    Close();
    if (filename == nullptr || mode == nullptr) {
        return false;
    }
    stream.reset(OpenStream(filename, mode));
    return stream != nullptr;
}

void CObLogFile::Close()
{
    if (stream == nullptr) {
        return;
    }
    Printf("Log file closed.");
    stream.reset();
}

void CObLogFile::SetListener(ObLogListener function, std::int32_t userValue)
{
    listener = function;
    listenerUserValue = userValue;
}

void CObLogFile::Printf(const char* format, ...)
{
    if (format == nullptr) {
        return;
    }
    std::va_list args;
    va_start(args, format);
    VPrintf(format, args);
    va_end(args);
}

void CObLogFile::PrintfNoListener(const char* format, ...)
{
    inReport = true;
    std::va_list args;
    va_start(args, format);
    VPrintf(format, args);
    va_end(args);
    inReport = false;
}

void CObLogFile::VPrintf(const char* format, std::va_list args)
{
    if (format == nullptr || stream == nullptr) {
        return;
    }
    WriteTime();
    std::fputs(" - ", stream.get());
    std::va_list listenerArgs;
    va_copy(listenerArgs, args);
    std::vfprintf(stream.get(), format, args);
    std::fputs("\n", stream.get());
    std::fflush(stream.get());
    if (listener != nullptr && !inReport) {
        listener(format, listenerArgs, listenerUserValue);
    }
    va_end(listenerArgs);
}

void CObLogFile::WriteTime()
{
    if (stream == nullptr) {
        return;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    if (localtime_s(&local, &now) != 0) {
        return;
    }
#else
    if (localtime_r(&now, &local) == nullptr) {
        return;
    }
#endif
    char timeText[16];
    std::strftime(timeText, sizeof timeText, "%H:%M:%S", &local);
    std::fprintf(stream.get(), "%s (%ld)", timeText, static_cast<long>(std::clock()));
}

CObLogFile& SystemLog()
{
    static CObLogFile log;
    return log;
}
