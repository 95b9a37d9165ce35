#include "support/folder_listing.h"

#include <cerrno>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace {

struct c_folderClose {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

}  // namespace

e_listing ListFolderEntries(const std::string& folder, std::vector<c_listedEntry>& entries)
{
    entries.clear();
    const std::unique_ptr<DIR, c_folderClose> listing(::opendir(folder.c_str()));
    if (!listing) {
        return e_listing::NotOpened;
    }
    errno = 0;
    while (const dirent* entry = ::readdir(listing.get())) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            entries.push_back(c_listedEntry{name, entry->d_type == DT_REG});
        }
    }
    return errno == 0 ? e_listing::Listed : e_listing::NotRead;
}

std::optional<std::string> NameOnDisk(const std::string& folder, const std::string& name)
{
    std::string path = folder;
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    struct stat status {};
    if (name.empty() || ::stat((path + name).c_str(), &status) != 0) {
        return std::nullopt;
    }
    return name;
}
