#include "browse/nif_list_building.h"

#include <filesystem>
#include <system_error>

#include "app/app_state.h"
#include "app/status.h"
#include "app/window_system.h"
#include "browse/archive_listing.h"
#include "browse/archive_path.h"
#include "browse/nif_list.h"
#include "support/text_1252.h"

namespace fs = std::filesystem;

namespace {

void FitColumns()
{
    if (c_appState.mainFrm != nullptr) {
        c_appState.mainFrm->FitListColumns();
    }
}

}  // namespace

std::string NifNameOf(const std::string& entry)
{
    // Called once a row on long fills: one backward scan each, no copy but the result.
    std::size_t start = entry.size();
    while (start > 0 && entry[start - 1] != '/' && entry[start - 1] != '\\') {
        --start;
    }
    const std::string_view name = std::string_view(entry).substr(start);
    const std::size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

void InsertNifEntry(const std::string& entry)
{
    c_nifList* list = c_appState.mainView;
    if (list == nullptr) {
        RestoreArrowCursor();
        return;
    }
    if (!list->InsertTop(NifNameOf(entry), entry)) {
        return;
    }
    SetStatusNumber(static_cast<std::uint32_t>(c_appState.nifCount));
    if (c_appState.nifCount % 100 == 0) {
        FitColumns();
    }
}

void CollectArchiveNifs(const std::string& path, int insert)
{
    if (CountArchiveNifs(path) == 0) {
        SetStatusWait(Lang("Verzeichnis lesen", "Reading directory"));
        ReadArchiveNifs(path);
    }
    for (const std::string* entry = &FirstNifUnder(path); !entry->empty(); entry = &NextNifUnder()) {
        if (insert != 0) {
            InsertNifEntry(*entry);
        }
        ++c_appState.nifCount;
    }
}

void CollectFolderNifs(const std::string& folder, int insert)
{
    std::error_code error;
    fs::directory_iterator it(fs::path(folder), fs::directory_options::skip_permission_denied, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        KeepWaiting();
        const fs::directory_entry& item = *it;
        std::string full = item.path().string();
        const std::string name = item.path().filename().string();
        // Linked folders are not followed: a link back up the tree would never end.
        std::error_code statusError;
        if (item.is_directory(statusError) && !item.is_symlink(statusError)) {
            CollectFolderNifs(full, insert);
        } else if (EndsWithNoCase1252(name, ".nif")) {
            if (insert != 0) {
                InsertNifEntry(full);
            }
            ++c_appState.nifCount;
        } else if (EndsWithNoCase1252(name, ".bsa")) {
            full[full.size() - 4] = ':';
            CollectArchiveNifs(full, insert);
        }
    }
}

void CollectNifs(const std::string& path, int insert)
{
    c_appState.nifCount = 0;
    if (IsInArchivePath(path)) {
        CollectArchiveNifs(path, insert);
    } else {
        CollectFolderNifs(path, insert);
    }
}

void ReadNifFiles()
{
    if (c_appState.mainTree == nullptr || c_appState.mainView == nullptr) {
        return;
    }
    const std::string path = c_appState.mainTree->GetSelectedPath();
    if (path.empty()) {
        return;
    }
    c_appState.nifCount = 0;
    KeepWaiting();
    if (EndsWithNoCase1252(path, ".nif")) {
        InsertNifEntry(path);
        ++c_appState.nifCount;
    } else {
        CollectNifs(path, 0);
        if (c_appState.nifCount > 1) {
            const std::string question =
                std::to_string(c_appState.nifCount) + " " + Lang("Einträge einfügen", "entries to be inserted");
            const bool yes = c_appState.mainFrm != nullptr &&
                             c_appState.mainFrm->AskYesNo(question, Lang("Frage", "Question"));
            if (!yes) {
                c_appState.nifCount = 0;
            }
        }
        if (c_appState.nifCount != 0) {
            c_appState.mainView->Reserve(c_appState.mainView->RowCount() + c_appState.nifCount);
            CollectNifs(path, 1);
        }
    }
    RestoreArrowCursor();
    SetStatus(c_appState.nifCount != 0 ? Lang("Einträge einfügen", "entries to be inserted")
                                       : Lang("Kein Daten vorhanden", "There are no data"));
    FitColumns();
    c_appState.mainView->sortColumn = -1;
    if (c_appState.mainFrm != nullptr) {
        c_appState.mainFrm->UpdateListHeader();
    }
}
