#include "app/mo2_instance.h"

#include <cctype>
#include <filesystem>
#include <vector>

#include "app/file_system.h"
#include "app/ini_text.h"
#include "app/qt_settings_value.h"
#include "app/regular_file.h"
#include "support/path_separator.h"
#include "support/utf8_path.h"

namespace {

constexpr std::string_view kBaseDirectory = "%BASE_DIR%";
constexpr const char* kIniName = "ModOrganizer.ini";

bool IsWindowsAbsolute(std::string_view path)
{
    const bool drive = path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) != 0 && path[1] == ':';
    const bool network = path.size() >= 2 && (path[0] == '\\' || path[0] == '/') && (path[1] == '\\' || path[1] == '/');
    return drive || network;
}

// The folder below base whose levels are those of relative (either separator), each found
// without regard to case; empty when one is missing.
std::string FolderBelow(const std::string& base, std::string_view relative)
{
    if (base.empty()) {
        return {};
    }
    std::vector<std::string> levels;
    while (!relative.empty()) {
        const std::size_t end = std::min(relative.find_first_of("\\/"), relative.size());
        if (end > 0) {
            levels.emplace_back(relative.substr(0, end));
        }
        relative.remove_prefix(std::min(end + 1, relative.size()));
    }
    const auto found = FindPathIgnoringCase(base, levels);
    return found && IsFolder(*found) ? WithSeparator(*found) : std::string();
}

// Where a path of the ini lies on disk: a leading %BASE_DIR% stands for base, a relative
// path lies below the instance's folder.
std::string FolderWritten(const std::string& instanceFolder, const std::string& base, const std::string& written)
{
    if (written.empty()) {
        return {};
    }
    if (written.starts_with(kBaseDirectory)) {
        return FolderBelow(base, std::string_view(written).substr(kBaseDirectory.size()));
    }
    if (IsWindowsAbsolute(written)) {
        const std::string folder = WindowsFolderOnDisk(instanceFolder, written);
        return !folder.empty() && IsFolder(folder) ? WithSeparator(folder) : std::string();
    }
    if (PathRootLength(written) > 0) {
        return IsFolder(written) ? WithSeparator(written) : std::string();
    }
    return FolderBelow(instanceFolder, written);
}

// The folder in the form the paths of the NIF list have, without "." and ".." levels, so
// that a NIF's path starts with the folder of the place it lies in.
std::string FolderOnDisk(const std::string& instanceFolder, const std::string& base, const std::string& written)
{
    const std::string folder = FolderWritten(instanceFolder, base, written);
    return folder.empty() ? folder : WithSeparator(Utf8FromPath(PathFromUtf8(folder).lexically_normal()));
}

}  // namespace

std::optional<c_mo2Instance> ReadMo2Instance(const std::string& path, std::string& problem)
{
    c_mo2Instance instance;
    if (IsFolder(path)) {
        const auto name = FindNameIgnoringCase(path, kIniName);
        instance.iniFile = WithSeparator(path) + name.value_or(kIniName);
    } else {
        instance.iniFile = path;
    }
    const auto text = ReadRegularFile(instance.iniFile, kMaxMo2FileSize);
    if (!text) {
        problem = instance.iniFile + ": " +
                  (FolderExists(instance.iniFile) ? "cannot be read (not a regular file, or over 16 MiB)" : "no such file");
        return std::nullopt;
    }
    const std::string folder = WithSeparator(Utf8FromPath(PathFromUtf8(instance.iniFile).parent_path()));
    const c_iniText ini(*text);
    const auto value = [&ini](const char* section, const char* key) {
        const auto raw = ini.Value(section, key);
        return raw ? QtSettingsText(*raw) : std::string();
    };
    instance.gameName = value("General", "gameName");
    instance.selectedProfile = value("General", "selected_profile");
    instance.game.written = value("General", "gamePath");
    instance.game.folder = FolderOnDisk(folder, {}, instance.game.written);

    const std::string baseWritten = value("Settings", "base_directory");
    const std::string base = baseWritten.empty() ? folder : FolderOnDisk(folder, {}, baseWritten);
    const struct {
        const char* key;
        const char* defaultName;
        c_mo2Folder& target;
    } kFolders[] = {
        {"mod_directory", "mods", instance.mods},
        {"overwrite_directory", "overwrite", instance.overwrite},
        {"profiles_directory", "profiles", instance.profiles},
    };
    for (const auto& [key, defaultName, target] : kFolders) {
        target.written = value("Settings", key);
        if (target.written.empty()) {
            target.written = std::string(kBaseDirectory) + "/" + defaultName;
        }
        target.folder = FolderOnDisk(folder, base, target.written);
    }
    return instance;
}

std::string Mo2GameData(const c_mo2Instance& instance)
{
    if (instance.game.folder.empty()) {
        return {};
    }
    const auto data = FindNameIgnoringCase(instance.game.folder, "Data");
    return data && IsFolder(instance.game.folder + *data) ? WithSeparator(instance.game.folder + *data) : std::string();
}
