#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The program keeps paths as UTF-8 text. A std::filesystem::path made from a plain string
// reads it in the system's narrow code page on Windows, so every path crosses over here.

inline std::filesystem::path PathFromUtf8(std::string_view text)
{
    return std::filesystem::path(std::u8string_view(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

inline std::string Utf8FromPath(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}
