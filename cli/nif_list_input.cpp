#include "cli/nif_list_input.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "app/progress.h"
#include "browse/archive_listing.h"
#include "browse/archive_path.h"
#include "browse/nif_list.h"
#include "browse/nif_list_building.h"
#include "bsa/archive_directories.h"
#include "cli/archive_errors.h"
#include "cli/error_output.h"
#include "cli/path_checks.h"
#include "support/text_1252.h"

namespace {

// Empty, with the reason in problem, when the path cannot be made absolute.
std::string TreePathOf(const std::string& argument, std::string& problem)
{
    if (IsInArchivePath(argument)) {
        const std::size_t marker = ArchiveMarkerPosition(argument);
        const std::string disk = AbsolutePath(argument.substr(0, marker), problem);
        return problem.empty() ? disk + argument.substr(marker) : std::string();
    }
    std::string path = AbsolutePath(argument, problem);
    if (path.size() > 4 && EndsWithNoCase1252(path, ".bsa")) {
        path[path.size() - 4] = ':';
    }
    return path;
}

// Why the tree would show nothing at a path; empty when it would. An archive's problem is
// found once, however many paths lie in it.
class c_treePathChecks {
public:
    explicit c_treePathChecks(c_archiveDirectories& archiveDirectories) : directories(archiveDirectories) {}

    std::string Problem(const std::string& treePath)
    {
        if (!IsInArchivePath(treePath)) {
            return EndsWithNoCase1252(treePath, ".nif") ? RegularFileProblem(treePath) : FolderProblem(treePath);
        }
        const std::string archive = ArchiveFilePath(treePath);
        const auto known = archiveProblems.find(archive);
        if (known != archiveProblems.end()) {
            return known->second;
        }
        ForgetErrors();
        directories.Open(archive);
        std::string problem = directories.OpenedFully(archive) ? std::string() : LastErrorText();
        return archiveProblems.emplace(archive, std::move(problem)).first->second;
    }

private:
    c_archiveDirectories& directories;
    std::map<std::string, std::string> archiveProblems;
};

}  // namespace

bool TreePathsOf(const std::vector<std::string>& arguments, std::vector<std::string>& treePaths,
                 c_archiveDirectories& directories)
{
    c_treePathChecks checks(directories);
    bool allFit = true;
    for (const std::string& argument : arguments) {
        std::string problem;
        std::string path = TreePathOf(argument, problem);
        if (problem.empty()) {
            problem = checks.Problem(path);
        }
        if (!problem.empty()) {
            PrintError(argument + ": " + problem);
            allFit = false;
        }
        treePaths.push_back(std::move(path));
    }
    return allFit;
}

bool BuildNifList(const std::vector<std::string>& treePaths, c_archiveDirectories& directories, c_progress& progress,
                  c_nifList& list)
{
    // The status texts are those the window shows for each path in turn.
    auto rowAdded = [&progress](int entriesBefore) { progress.Status(std::to_string(entriesBefore)); };
    for (const std::string& path : treePaths) {
        if (EndsWithNoCase1252(path, ".nif")) {
            InsertNifEntries(list, {path}, rowAdded);
            progress.Status(NifListStatusText(1));
            continue;
        }
        // A folder inside an archive is reached through the archive's node, which lists the
        // archive as it opens.
        if (!IsArchivePath(path)) {
            if (const std::size_t marker = ArchiveMarkerPosition(path); marker != std::string::npos) {
                c_silentProgress silent;
                ReadArchiveNifs(path.substr(0, marker + 4), directories, silent);
            }
        }
        const c_nifListReport report = CollectNifEntries(path, directories, progress);
        if (report.cancelled) {
            return false;
        }
        InsertNifEntries(list, report.entries, rowAdded);
        progress.Status(NifListStatusText(static_cast<int>(report.entries.size())));
    }
    return true;
}

std::string Utf8Entry(const std::string& entry)
{
    if (!IsInArchivePath(entry)) {
        return entry;
    }
    const std::size_t inside = ArchiveMarkerPosition(entry) + 4;
    return entry.substr(0, inside) + Utf8FromWindows1252(std::string_view(entry).substr(inside));
}
