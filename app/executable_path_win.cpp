#include "app/executable_path.h"

#include <vector>

#include <windows.h>

#include "support/wide_text.h"

std::string ExecutablePath()
{
    // The buffer grows until the whole path fits: paths may pass MAX_PATH.
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            return {};
        }
        if (length < buffer.size()) {
            return Utf8FromWide(std::wstring_view(buffer.data(), length));
        }
        buffer.resize(buffer.size() * 2);
    }
}
