#include "bsa/pack_sources.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>

#include "support/folder_listing.h"
#include "support/ob_error_handler.h"
#include "support/path_separator.h"
#include "support/path_status.h"

namespace {

// The name of the file a path leads to as its folder's listing spells it, which on Windows
// may differ in letter case from the path. Only the system's separators count: on Linux a
// backslash is part of a file's name.
std::string ListedNameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of(kPathSeparators);
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return NameOnDisk(folder, name).value_or(name);
}

class c_sourceWalk {
public:
    c_sourceWalk(std::vector<c_packSource>& found, const std::string& skip) : sources(found)
    {
        if (const auto status = skip.empty() ? std::nullopt : PathStatus(skip)) {
            skipped = status->identity;
            skippedName = ListedNameOf(skip);
        }
    }

    bool Walk(const std::string& path, const std::string& relative, const c_fileIdentity& identity)
    {
        std::vector<c_listedEntry> entries;
        switch (ListFolderEntries(path, entries)) {
        case e_listing::NotOpened:
            return AddSystemError("Failed to open the folder '%s'!", path.c_str());
        case e_listing::NotRead:
            return AddSystemError("Failed to read the folder '%s'!", path.c_str());
        case e_listing::Listed:
            break;
        }
        ancestors.push_back(identity);
        for (const c_listedEntry& entry : entries) {
            const std::string entryPath = path + kPathSeparator + entry.name;
            const std::string entryRelative = relative.empty() ? entry.name : relative + '/' + entry.name;
            // A plain file that cannot be the archive needs no look of its own.
            if (entry.plainFile && !(skipped && entry.name == skippedName)) {
                sources.push_back(c_packSource{entryPath, entryRelative});
            } else if (!Visit(entryPath, entryRelative)) {
                return false;
            }
        }
        ancestors.pop_back();
        return true;
    }

private:
    // An entry whose kind the listing did not tell, or that is a folder, a link or the
    // archive's name; links are followed.
    bool Visit(const std::string& path, const std::string& relative)
    {
        const std::optional<c_pathStatus> status = PathStatus(path);
        if (!status) {
            return AddSystemError("Failed to examine '%s'!", path.c_str());
        }
        if (status->kind == e_pathKind::Folder) {
            if (std::find(ancestors.begin(), ancestors.end(), status->identity) != ancestors.end()) {
                return true;
            }
            return Walk(path, relative, status->identity);
        }
        if (status->kind == e_pathKind::Regular && !(skipped && *skipped == status->identity)) {
            sources.push_back(c_packSource{path, relative});
        }
        return true;
    }

    std::vector<c_packSource>& sources;
    std::vector<c_fileIdentity> ancestors;
    std::optional<c_fileIdentity> skipped;
    std::string skippedName;
};

}  // namespace

bool ListPackSources(const std::string& folder, const std::string& skip, std::vector<c_packSource>& sources)
{
    sources.clear();
    // "data/" names its files "data/x", not "data//x".
    std::string top = folder;
    while (top.size() > PathRootLength(top) && IsPathSeparator(top.back())) {
        top.pop_back();
    }
    const std::optional<c_pathStatus> status = PathStatus(top);
    if (!status) {
        return AddSystemError("Failed to open the folder '%s'!", top.c_str());
    }
    c_sourceWalk walk(sources, skip);
    return walk.Walk(top, std::string(), status->identity);
}
