#include "app/file_system.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "app/status.h"
#include "support/folder_listing.h"
#include "support/path_changes.h"
#include "support/path_separator.h"
#include "support/path_status.h"
#include "support/replacing_file.h"
#include "support/utf8_path.h"

namespace {

bool IsBlank(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Windows refuses names with blanks at either end, so a level is cleaned the same way
// on every system.
std::string TrimLevel(std::string level)
{
    if (!level.empty() && level.front() == ' ') {
        level.erase(0, static_cast<std::size_t>(std::find_if_not(level.begin(), level.end(), IsBlank) - level.begin()));
    }
    if (!level.empty() && level.back() == ' ') {
        level.erase(static_cast<std::size_t>(std::find_if_not(level.rbegin(), level.rend(), IsBlank).base() - level.begin()));
    }
    return level;
}

// The name with its ASCII letters lowered: names equal but for the case of those letters
// share it.
std::string LowerAscii(std::string name)
{
    for (char& c : name) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return name;
}

}  // namespace

bool FolderExists(const std::string& path)
{
    return PathStatus(path).has_value();
}

bool IsFolder(const std::string& path)
{
    const auto status = PathStatus(path);
    return status && status->kind == e_pathKind::Folder;
}

bool IsWritableFolder(const std::string& path)
{
    return IsFolder(path) && MayCreateIn(path);
}

std::string CreatePath(const std::string& path, const std::string& base)
{
    // The root (a leading separator, a drive) is there or not, but never made.
    const std::size_t rootLength = PathRootLength(path);
    std::string result = path.substr(0, rootLength);
    std::replace_if(result.begin(), result.end(), [](char c) { return IsPathSeparator(c); }, kPathSeparator);
    std::size_t start = rootLength;
    while (start < path.size()) {
        std::size_t end = path.find_first_of(kPathSeparators, start);
        if (end == std::string::npos) {
            end = path.size();
        }
        const std::string level = TrimLevel(path.substr(start, end - start));
        start = end + 1;
        if (level.empty()) {
            continue;
        }
        if (!result.empty() && !IsPathSeparator(result.back())) {
            result += kPathSeparator;
        }
        result += level;
        if (result.size() > base.size() && !FolderExists(result) && !MakeFolder(result)) {
            ShowWindowsError();
            break;
        }
    }
    return result;
}

int CreateFoldersBelow(const std::string& root, const std::vector<std::string>& parts, std::size_t count)
{
    std::string path = root;
    for (std::size_t index = 0; index < count && index < parts.size(); ++index) {
        if (!path.empty() && !IsPathSeparator(path.back())) {
            path += kPathSeparator;
        }
        path += parts[index];
        if (MakeFolder(path)) {
            NoteFolderMade(path);
            continue;
        }
        const int error = errno;
        // A folder that is there already, or a link to one the user made, is fine.
        if (error != EEXIST || !IsFolder(path)) {
            return error == EEXIST ? ENOTDIR : error;
        }
    }
    return 0;
}

bool IsFolderEmpty(const std::string& folder)
{
    std::error_code error;
    const std::filesystem::directory_iterator entries(PathFromUtf8(folder), error);
    return error || entries == std::filesystem::directory_iterator();
}

std::optional<std::string> FindNameIgnoringCase(const std::string& folder, const std::string& name)
{
    if (auto exact = NameOnDisk(folder, name)) {
        return exact;
    }
    const std::filesystem::path folderPath = PathFromUtf8(folder);
    std::error_code error;
    std::optional<std::string> found;
    for (std::filesystem::directory_iterator it(folderPath, error), end; !error && it != end; it.increment(error)) {
        std::string entry = Utf8FromPath(it->path().filename());
        // The smallest of several spellings, so the answer does not depend on listing order.
        if (LowerAscii(entry) == LowerAscii(name) && (!found || entry < *found)) {
            found = std::move(entry);
        }
    }
    return found;
}

c_folderNames::c_folderNames(const std::string& folder)
{
    std::error_code error;
    for (std::filesystem::directory_iterator it(PathFromUtf8(folder), error), end; !error && it != end; it.increment(error)) {
        std::string entry = Utf8FromPath(it->path().filename());
        names[LowerAscii(entry)].push_back(std::move(entry));
    }
}

std::optional<std::string> c_folderNames::Find(const std::string& name) const
{
    const auto found = names.find(LowerAscii(name));
    if (found == names.end()) {
        return std::nullopt;
    }
    // The exact spelling, else the smallest, as FindNameIgnoringCase answers.
    const std::vector<std::string>& spellings = found->second;
    if (std::find(spellings.begin(), spellings.end(), name) != spellings.end()) {
        return name;
    }
    return *std::min_element(spellings.begin(), spellings.end());
}

bool ReplaceFileContents(const std::string& path, const std::string& text)
{
    std::error_code error;
    const std::filesystem::path parent = PathFromUtf8(path).parent_path();
    if (!parent.empty()) {
        std::filesystem::create_directories(parent, error);
    }
    c_replacingFile file;
    return file.Create(path.c_str()) && file.Write(text.data(), text.size()) && file.Commit(true);
}

std::optional<std::string> ReadFileContents(const std::string& path)
{
    std::ifstream in(PathFromUtf8(path), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> FindPathIgnoringCase(const std::string& folder, const std::vector<std::string>& levels)
{
    std::string path = folder;
    for (const std::string& level : levels) {
        const auto name = FindNameIgnoringCase(path, level);
        if (!name) {
            return std::nullopt;
        }
        path = WithSeparator(path) + *name;
    }
    return path;
}
