#include "app/folder_entries.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include "support/utf8_path.h"

namespace {

template <typename c_test>
std::vector<std::string> SortedEntries(const std::string& folder, c_test wanted)
{
    std::vector<std::string> paths;
    std::error_code error;
    for (std::filesystem::directory_iterator it(PathFromUtf8(folder), error), end; !error && it != end; it.increment(error)) {
        if (wanted(*it)) {
            paths.push_back(Utf8FromPath(it->path()));
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace

std::vector<std::string> SubFolders(const std::string& folder)
{
    return SortedEntries(folder, [](const std::filesystem::directory_entry& entry) {
        std::error_code error;
        return entry.is_directory(error);
    });
}

std::vector<std::string> FilesWithExtension(const std::string& folder, std::string_view extension)
{
    return SortedEntries(folder, [extension](const std::filesystem::directory_entry& entry) {
        const std::string name = Utf8FromPath(entry.path().filename());
        std::error_code error;
        return name.size() > extension.size() && name.ends_with(extension) && entry.is_regular_file(error);
    });
}
