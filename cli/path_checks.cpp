#include "cli/path_checks.h"

#include <filesystem>
#include <system_error>

#include "cli/error_output.h"
#include "support/path_separator.h"
#include "support/utf8_path.h"

namespace fs = std::filesystem;

std::string RegularFileProblem(const std::string& path)
{
    std::error_code error;
    const fs::file_status status = fs::status(PathFromUtf8(path), error);
    if (error) {
        return error.message();
    }
    return fs::is_regular_file(status) ? std::string() : "not a regular file";
}

std::string FolderProblem(const std::string& path)
{
    std::error_code error;
    const fs::file_status status = fs::status(PathFromUtf8(path), error);
    if (error) {
        return error.message();
    }
    return fs::is_directory(status) ? std::string() : "not a folder";
}

std::string CreatedFolderProblem(const std::string& path)
{
    std::error_code error;
    fs::create_directories(PathFromUtf8(path), error);
    if (error) {
        return "cannot create the folder: " + error.message();
    }
    return FolderProblem(path);
}

std::string AbsolutePath(const std::string& path, std::string& problem)
{
    std::error_code error;
    std::string absolute = Utf8FromPath(fs::absolute(PathFromUtf8(path), error).lexically_normal());
    if (error) {
        problem = error.message();
        return {};
    }
    while (absolute.size() > PathRootLength(absolute) && IsPathSeparator(absolute.back())) {
        absolute.pop_back();
    }
    return absolute;
}

std::string FolderOption(const c_cliArguments& arguments, const char* option,
                         std::string (*check)(const std::string& path))
{
    const std::string given = arguments.Value(option);
    std::string problem = check(given);
    const std::string absolute = problem.empty() ? AbsolutePath(given, problem) : std::string();
    if (!problem.empty()) {
        PrintError(std::string(option) + " '" + given + "': " + problem);
        return {};
    }
    return WithSeparator(absolute);
}
