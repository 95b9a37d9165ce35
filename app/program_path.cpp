#include "app/program_path.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "support/path_separator.h"

namespace {

std::string& OverriddenPath()
{
    static std::string path;
    return path;
}

std::string ExecutablePath()
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

}  // namespace

std::string ProgramPath()
{
    return OverriddenPath().empty() ? ExecutablePath() : OverriddenPath();
}

void SetProgramPath(const std::string& path)
{
    OverriddenPath() = path;
}

std::string ProgramFolder()
{
    const std::string path = ProgramPath();
    const std::size_t last = path.rfind(kPathSeparator);
    if (last == std::string::npos) {
        return {};
    }
    return last == 0 ? path.substr(0, 1) : path.substr(0, last);
}

std::string ProgramName()
{
    const std::string path = ProgramPath();
    const std::size_t last = path.rfind(kPathSeparator);
    std::string name = last == std::string::npos ? path : path.substr(last + 1);
    const std::string extension = ".exe";
    if (name.size() > extension.size()) {
        std::string tail = name.substr(name.size() - extension.size());
        for (char& c : tail) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (tail == extension) {
            name.resize(name.size() - extension.size());
        }
    }
    return name;
}

bool ProgramIsInstalled()
{
    const std::filesystem::path folder(ProgramFolder());
    if (folder.filename() != "bin") {
        return false;
    }
    const std::filesystem::path share = folder.parent_path() / "share";
    const std::string name = ProgramName();
    std::error_code error;
    return std::filesystem::is_regular_file(share / "applications" / (name + ".desktop"), error) ||
           std::filesystem::is_regular_file(share / "icons" / "hicolor" / "scalable" / "apps" / (name + ".svg"), error);
}
