#pragma once

#include <array>
#include <cstdarg>
#include <cstdint>
#include <memory>
#include <mutex>

#include "support/ob_error.h"
#include "support/printf_format.h"

// Called with every new record and the user value given at registration.
using ObErrorListener = void (*)(const CObError& error, std::int32_t userValue);

// Keeps the most recent error records, writes a report of each new one to the system
// log and passes it to the registered listeners. Records may be added from any thread;
// reading them is for the thread that waits for the work that made them.
class CObErrorHandler {
public:
    static constexpr std::uint32_t kMaxErrors = 32;
    static constexpr std::uint32_t kErrorsKeptOnCompaction = 16;
    static constexpr std::uint32_t kMaxListeners = 10;

    CObErrorHandler() = default;
    CObErrorHandler(const CObErrorHandler&) = delete;
    CObErrorHandler& operator=(const CObErrorHandler&) = delete;
    virtual ~CObErrorHandler() = default;
    virtual void Destroy();

    QM_PRINTF_FORMAT(6, 0) void AddError(std::int32_t type, std::int32_t code, std::int32_t subcode,
                                                std::int32_t level, const char* format, std::va_list args);
    void ClearErrors();

    // False when the table of listeners is full.
    bool AddListener(ObErrorListener function, std::int32_t userValue);

    std::uint32_t GetNumErrors() const { return errorCount; }
    // Oldest first; null past the end.
    const CObError* GetError(std::uint32_t index) const;
    // The newest record, or null when there is none.
    const CObError* GetLastError() const;

private:
    struct c_listener {
        std::int32_t userValue = 0;
        ObErrorListener function = nullptr;
    };

    void Compact();

    std::array<std::unique_ptr<CObError>, kMaxErrors> errors;
    std::uint32_t errorCount = 0;
    std::array<c_listener, kMaxListeners> listeners;
    std::uint32_t listenerCount = 0;
    std::recursive_mutex mutex;  // a listener may report again
};

// The one handler every report goes to.
CObErrorHandler& SystemErrorHandler();

// Report functions: each records an error of level 8 and returns false, so that a failing
// operation can end with `return AddXxxError(...)`.
QM_PRINTF_FORMAT(1, 2) bool AddSystemError(const char* format, ...);
QM_PRINTF_FORMAT(2, 3) bool AddUserError(std::int32_t code, const char* format, ...);
QM_PRINTF_FORMAT(1, 2) bool AddGeneralError(const char* format, ...);
QM_PRINTF_FORMAT(2, 3) bool AddZlibError(std::int32_t zlibCode, const char* format, ...);
