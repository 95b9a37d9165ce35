#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

// The variables that name the user's folders for settings and for data.
#ifdef _WIN32
inline constexpr const char* kConfigHomeVariable = "APPDATA";
inline constexpr const char* kDataHomeVariable = "LOCALAPPDATA";
#else
inline constexpr const char* kConfigHomeVariable = "XDG_CONFIG_HOME";
inline constexpr const char* kDataHomeVariable = "XDG_DATA_HOME";
#endif

// Sets (or with nullopt, removes) an environment variable for the scope.
class c_environmentScope {
public:
    c_environmentScope(const char* variable, const std::optional<std::string>& value) : name(variable)
    {
        if (const char* old = std::getenv(variable)) {
            previous = old;
        }
        Set(value);
    }
    c_environmentScope(const c_environmentScope&) = delete;
    c_environmentScope& operator=(const c_environmentScope&) = delete;
    ~c_environmentScope() { Set(previous); }

private:
#ifdef _WIN32
    // The wide calls keep both of the C library's copies of the environment, and the
    // system's, up to date; an empty value removes the variable.
    void Set(const std::optional<std::string>& value)
    {
        const std::filesystem::path wideName(std::u8string(name.begin(), name.end()));
        const std::filesystem::path wideValue(value ? std::u8string(value->begin(), value->end()) : std::u8string());
        ::_wputenv_s(wideName.c_str(), wideValue.c_str());
    }
#else
    void Set(const std::optional<std::string>& value)
    {
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }
#endif

    std::string name;
    std::optional<std::string> previous;
};
