#pragma once

#include <string>
#include <string_view>

// Windows' own calls take UTF-16 text; the program keeps UTF-8 everywhere else and turns
// it into UTF-16 at the call. Text that is not valid UTF-8 (or UTF-16) gets U+FFFD where
// it breaks, as the system's converter does.
std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);
