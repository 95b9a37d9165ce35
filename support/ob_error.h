#pragma once

#include <cstdarg>
#include <cstdint>

#include "support/ob_string.h"

// Kinds of error record; the code's meaning follows the type.
enum : std::int32_t {
    OBERR_TYPE_NONE = 0,
    OBERR_TYPE_USER = 1,     // code from the library's user error table
    OBERR_TYPE_SYSTEM = 2,   // errno value
    OBERR_TYPE_GENERAL = 3,  // the message alone says what happened; code -1
    OBERR_TYPE_ZLIB = 4,     // zlib result code; subcode holds errno
    OBERR_TYPE_WINDOWS = 5,  // operating-system error code
};

enum : std::int32_t {
    OBERR_LEVEL_NONE = 0,
    OBERR_LEVEL_NOTE = 2,
    OBERR_LEVEL_WARNING = 5,
    OBERR_LEVEL_ERROR = 8,
    OBERR_LEVEL_CRITICAL = 10,
};

// One recorded error. The texts explaining it are produced on demand from its type.
class CObError {
public:
    CObError() = default;
    CObError(const CObError&) = delete;
    CObError& operator=(const CObError&) = delete;
    virtual ~CObError() = default;
    virtual void Destroy();

    [[gnu::format(printf, 6, 0)]] void Set(std::int32_t type, std::int32_t code, std::int32_t subcode,
                                           std::int32_t level, const char* format, std::va_list args);

    std::int32_t GetType() const { return type; }
    std::int32_t GetCode() const { return code; }
    std::int32_t GetSubCode() const { return subcode; }
    std::int32_t GetLevel() const { return level; }
    const CObString& GetMessage() const { return message; }

    CObString GetTypeText() const;
    CObString GetLevelText() const;
    CObString GetDescription() const;

private:
    std::int32_t type = OBERR_TYPE_NONE;
    std::int32_t code = 0;
    std::int32_t subcode = 0;
    std::int32_t level = OBERR_LEVEL_NONE;
    CObString message;
};

// Texts that explain a code; each falls back to a formatted "unknown" text.
CObString GetUserErrorText(std::int32_t code);
CObString GetSystemErrorText(std::int32_t code);
CObString GetZlibErrorText(std::int32_t code, std::int32_t subcode);
CObString GetWindowsErrorText(std::int32_t code);

// Adds an entry to the user error table; ignored once the table holds 100 entries.
void AddUserErrorText(std::int32_t code, const char* text);
