#include "cli/nif_list_input.h"

#include <filesystem>

#include "app/app_state.h"
#include "app/window_system.h"
#include "browse/archive_listing.h"
#include "browse/archive_path.h"
#include "browse/nif_list_building.h"
#include "support/text_1252.h"

namespace fs = std::filesystem;

namespace {

class c_fixedSelection : public c_treeView {
public:
    explicit c_fixedSelection(std::string selectedPath) : path(std::move(selectedPath)) {}
    std::string GetSelectedPath() override { return path; }

private:
    std::string path;
};

std::string AbsoluteDiskPath(const std::string& path)
{
    std::string absolute = fs::absolute(fs::path(path)).lexically_normal().string();
    while (absolute.size() > 1 && absolute.back() == '/') {
        absolute.pop_back();
    }
    return absolute;
}

}  // namespace

std::string TreePathOf(const std::string& argument)
{
    if (IsInArchivePath(argument)) {
        const std::size_t marker = ArchiveMarkerPosition(argument);
        return AbsoluteDiskPath(argument.substr(0, marker)) + argument.substr(marker);
    }
    std::string path = AbsoluteDiskPath(argument);
    if (path.size() > 4 && EndsWithNoCase1252(path, ".bsa")) {
        path[path.size() - 4] = ':';
    }
    return path;
}

void ReadNifFilesForPaths(const std::vector<std::string>& paths)
{
    for (const std::string& argument : paths) {
        const std::string path = TreePathOf(argument);
        if (IsInArchivePath(path) && !IsArchivePath(path)) {
            const std::size_t marker = ArchiveMarkerPosition(path);
            ReadArchiveNifs(path.substr(0, marker + 4));
        }
        c_fixedSelection selection(path);
        c_appState.mainTree = &selection;
        ReadNifFiles();
        c_appState.mainTree = nullptr;
    }
}
