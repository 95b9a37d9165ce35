#include "app/user_folders.h"

#include <cstdlib>
#include <string_view>

#include <windows.h>

#include "support/wide_text.h"

namespace {

// A variable of the environment as UTF-8, without a trailing separator.
std::string Environment(const wchar_t* name)
{
    const wchar_t* value = _wgetenv(name);
    std::string folder = value == nullptr ? std::string() : Utf8FromWide(value);
    while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/')) {
        folder.pop_back();
    }
    return folder;
}

}  // namespace

std::string HomeFolder()
{
    return Environment(L"USERPROFILE");
}

// Settings roam with the user's profile; the working Data folder stays on this machine.
std::string ConfigHome()
{
    return Environment(L"APPDATA");
}

std::string DataHome()
{
    return Environment(L"LOCALAPPDATA");
}

std::string SystemTempFolder()
{
    wchar_t buffer[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    std::string folder = length == 0 || length > MAX_PATH ? std::string() : Utf8FromWide(std::wstring_view(buffer, length));
    while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/')) {
        folder.pop_back();
    }
    return folder.empty() ? Environment(L"TEMP") : folder;
}

short UserLanguage()
{
    constexpr LANGID kPrimaryLanguageMask = 0x3FF;
    return (GetUserDefaultUILanguage() & kPrimaryLanguageMask) == LANG_GERMAN ? short{7} : short{9};
}
