#include "app/program_path.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "app/executable_path.h"
#include "support/path_separator.h"
#include "support/utf8_path.h"

namespace {

std::string& OverriddenPath()
{
    static std::string path;
    return path;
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
    const std::size_t last = path.find_last_of(kPathSeparators);
    if (last == std::string::npos) {
        return {};
    }
    return last == 0 ? path.substr(0, 1) : path.substr(0, last);
}

std::string ProgramName()
{
    const std::string path = ProgramPath();
    const std::size_t last = path.find_last_of(kPathSeparators);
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
    const std::filesystem::path folder = PathFromUtf8(ProgramFolder());
    if (folder.filename() != "bin") {
        return false;
    }
    const std::filesystem::path share = folder.parent_path() / "share";
    const std::string name = ProgramName();
    std::error_code error;
    return std::filesystem::is_regular_file(share / "applications" / PathFromUtf8(name + ".desktop"), error) ||
           std::filesystem::is_regular_file(share / "icons" / "hicolor" / "scalable" / "apps" / PathFromUtf8(name + ".svg"), error);
}
