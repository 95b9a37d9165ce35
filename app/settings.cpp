#include "app/settings.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <optional>

#include "app/app_state.h"
#include "app/map_kinds.h"
#include "app/file_system.h"
#include "app/ini_text.h"
#include "support/path_separator.h"
#include "app/program_path.h"
#include "app/user_folders.h"

std::string iniPath;
std::string iniSection;
std::uint32_t iniLastCount = 0;

namespace {

constexpr std::size_t kMaxValueLength = 1023;

const std::string& SectionOrDefault(const std::string& section)
{
    return section.empty() ? iniSection : section;
}

std::int32_t ParseDecimal(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) != 0) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Saturates instead of overflowing on absurdly long numbers.
    const long long limit = std::numeric_limits<std::int32_t>::max() + 1LL;
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0; ++i) {
        value = std::min(limit, value * 10 + (text[i] - '0'));
    }
    if (negative) {
        return static_cast<std::int32_t>(-value);
    }
    return static_cast<std::int32_t>(std::min(value, limit - 1));
}

std::string IniName()
{
    return ProgramName() + ".ini";
}

}  // namespace

bool UserFilesBesideProgram()
{
    // A folder the user cannot write to could never keep the settings, whatever lies in it.
    const std::string folder = ProgramFolder();
    if (!IsWritableFolder(folder)) {
        return false;
    }
    return FolderExists(WithSeparator(folder) + IniName()) || !ProgramIsInstalled();
}

void GetIniPath()
{
    const std::string name = IniName();
    std::string folder = ProgramFolder();
    if (!UserFilesBesideProgram()) {
        folder = ConfigHome() + kPathSeparator + "Quillmere";
    }
    iniPath = WithSeparator(folder) + name;
}

void SetIniSection(std::string section)
{
    iniSection = std::move(section);
}

std::string ReadIniString(std::string key, std::string defaultValue, std::string section)
{
    GetIniPath();
    std::string value;
    if (const auto text = ReadFileContents(iniPath)) {
        value = c_iniText(*text).Value(SectionOrDefault(section), key).value_or(std::string());
    }
    if (value.size() > kMaxValueLength) {
        value.resize(kMaxValueLength);
    }
    iniLastCount = static_cast<std::uint32_t>(value.size());
    return iniLastCount == 0 ? defaultValue : value;
}

std::int32_t ReadIniInt(std::string key, std::int32_t defaultValue, std::string section)
{
    const std::string value = ReadIniString(std::move(key), std::string(), std::move(section));
    return iniLastCount == 0 ? defaultValue : ParseDecimal(value);
}

bool WriteIniString(std::string key, std::string value, std::string section)
{
    GetIniPath();
    // A file that exists but cannot be read is left alone rather than replaced by one
    // that would lose its other contents.
    std::string old;
    if (FolderExists(iniPath)) {
        const auto text = ReadFileContents(iniPath);
        if (!text) {
            return false;
        }
        old = *text;
    }
    c_iniText ini(old);
    ini.SetValue(SectionOrDefault(section), key, value);
    return ReplaceFileContents(iniPath, ini.Text());
}

bool WriteIniInt(std::string key, std::int32_t value, std::string section)
{
    return WriteIniString(std::move(key), std::to_string(value), std::move(section));
}

void LoadSettings(int screenWidth, int screenHeight)
{
    const std::int32_t width = std::min(screenWidth, 800);
    const std::int32_t height = std::min(screenHeight, 640);
    const std::int32_t left = screenWidth / 2 - width / 2;
    const std::int32_t top = screenHeight / 2 - height / 2;

    SetIniSection("Quillmere");
    c_applicationState& s = c_appState;
    s.OblivionData = ReadIniString("OblivionData", "");
    s.DateiFlag = ReadIniInt("DateiFlag", 0);
    s.Splitter = ReadIniInt("Splitter", std::min(width, 360));
    s.IsZoomed = ReadIniInt("IsZoomed", 0);
    s.WindowLeft = ReadIniInt("WindowLeft", left);
    s.WindowTop = ReadIniInt("WindowTop", top);
    s.WindowWidth = ReadIniInt("WindowWidth", width);
    s.WindowHeight = ReadIniInt("WindowHeight", height);
    for (const c_mapKind& kind : MapKinds()) {
        s.*kind.setting = ReadIniInt(kind.settingsKey, kind.settingDefault);
    }
    s.DirName = ReadIniInt("DirName", 1);
    s.DirTxtr = ReadIniInt("DirTxtr", 0);
    s.DirMesh = ReadIniInt("DirMesh", 0);
    s.Inspector = ReadIniInt("Inspector", 1);
    s.InspectorHeight = ReadIniInt("InspectorHeight", 0);
    s.Language = ReadIniInt("Language", 0);
    s.LastArchive = ReadIniString("LastArchive", "");
    s.Mo2Instance = ReadIniString("Mo2Instance", "");
    s.Mo2Profile = ReadIniString("Mo2Profile", "");

    if (s.WindowLeft < 0 || s.WindowTop < 0 || s.WindowWidth < 1 || s.WindowHeight < 1) {
        s.WindowLeft = left;
        s.WindowTop = top;
        s.WindowWidth = width;
        s.WindowHeight = height;
    }
}

void SaveSettings()
{
    SetIniSection("Quillmere");
    const c_applicationState& s = c_appState;
    WriteIniString("OblivionData", s.OblivionData);
    WriteIniInt("DateiFlag", s.DateiFlag);
    WriteIniInt("Splitter", s.Splitter);
    WriteIniInt("IsZoomed", s.IsZoomed);
    WriteIniInt("WindowLeft", s.WindowLeft);
    WriteIniInt("WindowTop", s.WindowTop);
    WriteIniInt("WindowWidth", s.WindowWidth);
    WriteIniInt("WindowHeight", s.WindowHeight);
    for (const c_mapKind& kind : MapKinds()) {
        WriteIniInt(kind.settingsKey, s.*kind.setting);
    }
    WriteIniInt("DirName", s.DirName);
    WriteIniInt("DirTxtr", s.DirTxtr);
    WriteIniInt("DirMesh", s.DirMesh);
    WriteIniInt("Inspector", s.Inspector);
    WriteIniInt("InspectorHeight", s.InspectorHeight);
    WriteIniInt("Language", s.Language);
    WriteIniString("LastArchive", s.LastArchive);
    WriteIniString("Mo2Instance", s.Mo2Instance);
    WriteIniString("Mo2Profile", s.Mo2Profile);
}
