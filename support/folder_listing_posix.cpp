/*
 * Lists folders and looks up single names through the POSIX calls. The listing reads all entries,
 * sorts them by name and reports through errno whether it got to the end; the lookup merely asks
 * whether the path can be reached.
 */
#include "support/folder_listing.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>

#include "support/name_order.h"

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
    // readdir answers null both at the end and on failure; errno tells them apart, so it has to be
    // 0 beforehand.
    errno = 0;
    while (const dirent* entry = ::readdir(listing.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        c_listedEntry listed{name, entry->d_type == DT_REG, entry->d_type == DT_DIR};
        if (entry->d_type == DT_UNKNOWN) {
            // Some file systems do not tell: one look, links not followed.
            struct stat status {};
            if (::fstatat(::dirfd(listing.get()), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0) {
                listed.plainFile = S_ISREG(status.st_mode);
                listed.plainFolder = S_ISDIR(status.st_mode);
            }
            // A failed look leaves errno set, which after the loop would pass for a listing that
            // broke off.
            errno = 0;
        }
        entries.push_back(std::move(listed));
    }
    const int error = errno;
    std::sort(entries.begin(), entries.end(),
              [](const c_listedEntry& a, const c_listedEntry& b) { return ComesBeforeInFolder(a.name, b.name); });
    // The entries read before a failure are sorted too, and the caller still finds the reason in
    // errno.
    errno = error;
    return error == 0 ? e_listing::Listed : e_listing::NotRead;
}

std::optional<std::string> NameOnDisk(const std::string& folder, const std::string& name)
{
    std::string path = folder;
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    struct stat status {};
    // An empty name would test the folder itself and succeed. stat follows links, so a link whose
    // target is gone counts as no entry.
    if (name.empty() || ::stat((path + name).c_str(), &status) != 0) {
        return std::nullopt;
    }
    return name;
}
