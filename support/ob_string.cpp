#include "support/ob_string.h"

#include <array>
#include <cstdio>
#include <cstring>

void CObString::Assign(const char* source)
{
    if (source == nullptr) {
        Empty();
        return;
    }
    text.assign(source);
}

void CObString::Assign(const CObString& other)
{
    text = other.text;
}

void CObString::Assign(const char* bytes, std::int32_t count)
{
    if (bytes == nullptr || count <= 0) {
        text.clear();
        return;
    }
    text.assign(bytes, static_cast<std::size_t>(count));
}

void CObString::Append(const char* bytes, std::int32_t count)
{
    if (bytes == nullptr || count <= 0) {
        return;
    }
    text.append(bytes, static_cast<std::size_t>(count));
}

void CObString::Append(const char* source)
{
    if (source != nullptr) {
        text.append(source);
    }
}

void CObString::Append(const CObString& other)
{
    text.append(other.text);
}

void CObString::Append(char character)
{
    text.push_back(character);
}

void CObString::SetLength(std::int32_t length)
{
    text.resize(length < 0 ? 0 : static_cast<std::size_t>(length));
}

void CObString::Empty()
{
    std::string().swap(text);
}

void CObString::Format(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CObString::FormatV(const char* format, std::va_list args)
{
    if (format == nullptr) {
        Empty();
        return;
    }
    // One byte more than the limit for the terminator: a text of exactly the limit fits.
    std::array<char, kMaxFormatLength + 1> buffer;
    const int length = std::vsnprintf(buffer.data(), buffer.size(), format, args);
    if (length <= 0 || length > kMaxFormatLength) {
        Empty();
        return;
    }
    text.assign(buffer.data(), static_cast<std::size_t>(length));
}
