#include "app/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// The XDG rules ignore relative paths in these variables.
std::string XdgFolder(const char* variable, const char* fallbackBelowHome)
{
    std::string folder = Environment(variable);
    if (!folder.empty() && folder.front() == '/') {
        return folder;
    }
    return HomeFolder() + fallbackBelowHome;
}

std::string LanguageCode(const std::string& locale)
{
    const std::size_t end = locale.find_first_of("_.@:");
    return locale.substr(0, end);
}

}  // namespace

std::string HomeFolder()
{
    std::string home = Environment("HOME");
    if (home.empty()) {
        if (const passwd* account = ::getpwuid(::getuid()); account != nullptr && account->pw_dir != nullptr) {
            home = account->pw_dir;
        }
    }
    while (home.size() > 1 && home.back() == '/') {
        home.pop_back();
    }
    return home;
}

std::string ConfigHome()
{
    return XdgFolder("XDG_CONFIG_HOME", "/.config");
}

std::string DataHome()
{
    return XdgFolder("XDG_DATA_HOME", "/.local/share");
}

std::string SystemTempFolder()
{
    std::error_code error;
    std::string folder = std::filesystem::temp_directory_path(error).string();
    if (error || folder.empty()) {
        folder = "/tmp";
    }
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

short UserLanguage()
{
    // The locale for messages, as the C library picks it.
    std::string locale = Environment("LC_ALL");
    if (locale.empty()) {
        locale = Environment("LC_MESSAGES");
    }
    if (locale.empty()) {
        locale = Environment("LANG");
    }
    // LANGUAGE, a list of preferences, overrides it unless the locale is plain C, as
    // gettext has it.
    const std::string preferences = Environment("LANGUAGE");
    const std::string code = LanguageCode(locale);
    if (!preferences.empty() && code != "C" && code != "POSIX") {
        locale = preferences;
    }
    return LanguageCode(locale) == "de" ? short{7} : short{9};
}
