#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>

#include "support/printf_format.h"

// The support library's string: a byte string without any code-page conversion.
class CObString {
public:
    // Longest text that Format and FormatV produce; a longer result empties the string.
    static constexpr int kMaxFormatLength = 4000;

    CObString() = default;
    CObString(const char* source) { Assign(source); }  // implicit, like the C text it wraps
    CObString(const CObString&) = default;
    CObString& operator=(const CObString&) = default;
    CObString(CObString&&) noexcept = default;
    CObString& operator=(CObString&&) noexcept = default;
    ~CObString() = default;

    void Assign(const char* text);
    void Assign(const CObString& other);
    void Assign(const char* bytes, std::int32_t count);
    void Append(const char* bytes, std::int32_t count);
    void Append(const char* text);
    void Append(const CObString& other);
    void Append(char character);
    // Cuts to length characters, or pads with zero bytes up to it.
    void SetLength(std::int32_t length);
    void Empty();

    QM_PRINTF_FORMAT(2, 3) void Format(const char* format, ...);
    QM_PRINTF_FORMAT(2, 0) void FormatV(const char* format, std::va_list args);

    const char* c_str() const { return text.c_str(); }
    std::int32_t GetLength() const { return static_cast<std::int32_t>(text.size()); }
    bool IsEmpty() const { return text.empty(); }
    const std::string& str() const { return text; }

    bool operator==(const CObString& other) const { return text == other.text; }
    bool operator==(const char* other) const { return other != nullptr && text == other; }

private:
    std::string text;
};
