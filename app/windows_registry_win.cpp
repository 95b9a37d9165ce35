#include "app/windows_registry.h"

#include <vector>

#include <windows.h>

#include "support/wide_text.h"

std::optional<std::string> ReadRegistryString(e_registryRoot root, const std::string& key, const std::string& valueName)
{
    const HKEY top = root == e_registryRoot::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    const std::wstring wideKey = WideFromUtf8(key);
    const std::wstring wideValue = WideFromUtf8(valueName);
    constexpr DWORD kStrings = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND;
    // The value may change between the call that sizes it and the one that reads it.
    for (int attempt = 0; attempt < 3; ++attempt) {
        DWORD bytes = 0;
        if (RegGetValueW(top, wideKey.c_str(), wideValue.c_str(), kStrings, nullptr, nullptr, &bytes) != ERROR_SUCCESS) {
            return std::nullopt;
        }
        std::vector<wchar_t> text(bytes / sizeof(wchar_t) + 1, L'\0');
        bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
        const LSTATUS status = RegGetValueW(top, wideKey.c_str(), wideValue.c_str(), kStrings, nullptr, text.data(), &bytes);
        if (status == ERROR_SUCCESS) {
            return Utf8FromWide(text.data());
        }
        if (status != ERROR_MORE_DATA) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}
