#include "browse/nif_list_building.h"

#include <filesystem>
#include <system_error>

#include "app/app_state.h"
#include "app/box_captions.h"
#include "app/progress.h"
#include "app/status.h"
#include "app/window_system.h"
#include "browse/archive_listing.h"
#include "browse/archive_path.h"
#include "browse/nif_list.h"
#include "bsa/archive_directories.h"
#include "support/folder_listing.h"
#include "support/path_separator.h"
#include "support/text_1252.h"
#include "support/utf8_path.h"

namespace fs = std::filesystem;

namespace {

void FitColumns()
{
    if (c_appState.mainFrm != nullptr) {
        c_appState.mainFrm->FitListColumns();
    }
}

// One walk over a tree path, gathering its entries.
class c_nifCollector {
public:
    c_nifCollector(c_archiveDirectories& archiveDirectories, c_progress& workProgress)
        : directories(archiveDirectories), progress(workProgress)
    {
    }

    void CollectArchive(const std::string& path)
    {
        progress.Step(static_cast<int>(report.entries.size()), path);
        if (CountArchiveNifs(path) == 0) {
            progress.Status(Lang("Verzeichnis lesen", "Reading directory"));
            // The listing belongs to the whole archive, also for a folder inside it.
            ReadArchiveNifs(path.substr(0, ArchiveMarkerPosition(path) + 4), directories, progress);
        }
        for (std::string_view entry = FirstNifUnder(path); !entry.empty(); entry = NextNifUnder()) {
            report.entries.push_back(entry);
        }
        report.cancelled = report.cancelled || progress.CancelRequested();
    }

    // Depth first, in folder order, the same on every system.
    void CollectFolder(const std::string& folder)
    {
        progress.Step(static_cast<int>(report.entries.size()), folder);
        std::vector<c_listedEntry> items;
        ListFolderEntries(folder, items);
        const std::string prefix = WithSeparator(folder);
        for (const c_listedEntry& item : items) {
            if (report.cancelled || progress.CancelRequested()) {
                report.cancelled = true;
                return;
            }
            std::string full = prefix + item.name;
            // Linked folders are not followed: a link back up the tree would never end.
            if (item.plainFolder) {
                CollectFolder(full);
            } else if (EndsWithNoCase1252(item.name, ".nif")) {
                report.entries.emplace_back(report.owned.emplace_back(std::move(full)));
            } else if (EndsWithNoCase1252(item.name, ".bsa")) {
                full[full.size() - 4] = ':';
                CollectArchive(full);
            }
        }
    }

    c_nifListReport report;

private:
    c_archiveDirectories& directories;
    c_progress& progress;
};

c_nifListReport Collect(const std::string& path)
{
    c_nifListReport report;
    RunLongWork([&path, &report](c_progress& progress) {
        c_archiveDirectories directories;
        report = CollectNifEntries(path, directories, progress);
    });
    return report;
}

}  // namespace

c_nifListReport CollectNifEntries(const std::string& path, c_archiveDirectories& directories, c_progress& progress)
{
    c_nifCollector collector(directories, progress);
    progress.SetTotal(0);
    if (IsInArchivePath(path)) {
        collector.CollectArchive(path);
    } else {
        collector.CollectFolder(path);
    }
    return std::move(collector.report);
}

std::string NifNameOf(std::string_view entry)
{
    // Called once a row on long fills: one backward scan each, no copy but the result.
    std::size_t start = entry.size();
    while (start > 0 && entry[start - 1] != '/' && entry[start - 1] != '\\') {
        --start;
    }
    const std::string_view name = entry.substr(start);
    const std::size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

namespace {

// What the window does for each row added: the number found before it in the status bar,
// and the columns fitted every hundred entries.
void ShowRowAdded(int entriesBefore)
{
    SetStatusNumber(static_cast<std::uint32_t>(entriesBefore));
    if (entriesBefore % 100 == 0) {
        FitColumns();
    }
}

}  // namespace

void InsertNifEntry(const std::string& entry)
{
    c_nifList* list = c_appState.mainView;
    if (list == nullptr) {
        RestoreArrowCursor();
        return;
    }
    if (list->InsertTop(NifNameOf(entry), entry)) {
        ShowRowAdded(c_appState.nifCount);
    }
}

void InsertNifEntries(c_nifList& list, const std::vector<std::string_view>& entries,
                      const std::function<void(int entriesBefore)>& rowAdded)
{
    list.Reserve(list.RowCount() + static_cast<int>(entries.size()));
    int before = 0;
    for (const std::string_view entry : entries) {
        if (list.InsertTop(NifNameOf(entry), entry)) {
            rowAdded(before);
        }
        ++before;
    }
}

std::string NifListStatusText(int inserted)
{
    return inserted != 0 ? Lang("Einträge einfügen", "entries to be inserted") : Lang("Kein Daten vorhanden", "There are no data");
}

void ReadNifFiles()
{
    if (c_appState.mainTree != nullptr) {
        ReadNifFilesOf(c_appState.mainTree->GetSelectedPath());
    }
}

std::optional<std::string> TreePathOfFile(const std::string& path)
{
    std::string trimmed = path;
    while (trimmed.size() > 1 && IsPathSeparator(trimmed.back())) {
        trimmed.pop_back();
    }
    std::error_code error;
    const fs::file_status status = fs::status(PathFromUtf8(trimmed), error);
    if (fs::is_directory(status)) {
        return trimmed;
    }
    if (!fs::is_regular_file(status)) {
        return std::nullopt;
    }
    if (EndsWithNoCase1252(trimmed, ".nif")) {
        return trimmed;
    }
    if (trimmed.size() > 4 && EndsWithNoCase1252(trimmed, ".bsa")) {
        trimmed[trimmed.size() - 4] = ':';
        return trimmed;
    }
    return std::nullopt;
}

void ReadNifFilesOf(const std::string& path)
{
    if (c_appState.mainView == nullptr || path.empty()) {
        return;
    }
    c_appState.nifCount = 0;
    KeepWaiting();
    if (EndsWithNoCase1252(path, ".nif")) {
        InsertNifEntry(path);
        ++c_appState.nifCount;
    } else {
        const c_nifListReport report = Collect(path);
        if (report.cancelled) {
            RestoreArrowCursor();
            SetStatus(Lang("Einlesen abgebrochen nach ", "Reading cancelled after ") + std::to_string(report.entries.size()) +
                      Lang(" Einträgen", " entries"));
            return;
        }
        c_appState.nifCount = static_cast<std::int32_t>(report.entries.size());
        if (c_appState.nifCount > 1) {
            const std::string question =
                std::to_string(c_appState.nifCount) + " " + Lang("Einträge einfügen", "entries to be inserted");
            const bool yes = c_appState.mainFrm != nullptr &&
                             c_appState.mainFrm->AskYesNo(question, QuestionCaption());
            if (!yes) {
                c_appState.nifCount = 0;
            }
        }
        if (c_appState.nifCount != 0) {
            // ShowRowAdded keeps the window answering as it shows each number.
            InsertNifEntries(*c_appState.mainView, report.entries, ShowRowAdded);
        }
    }
    RestoreArrowCursor();
    SetStatus(NifListStatusText(c_appState.nifCount));
    FitColumns();
    c_appState.mainView->sortColumn = -1;
    if (c_appState.mainFrm != nullptr) {
        c_appState.mainFrm->UpdateListHeader();
    }
}
