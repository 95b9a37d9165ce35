/*
 * Translates between the NIF list's own rows and the rows the window shows, and tells the window
 * what changed. Row numbers from the window are shown rows and go through ListRow before they
 * reach the list, since a filter shifts them. The list reports insertions and resets back through
 * the observer methods, which bring the filter up to date before the port is told. The selection
 * methods end in TellSingleEntry, which calls out just when the one selected entry differs from
 * the last.
 */
#include "present/list_presenter.h"

#include <array>

#include "app/app_state.h"
#include "app/box_captions.h"
#include "app/map_kinds.h"
#include "app/status.h"
#include "app/window_system.h"
#include "present/display_text.h"
#include "present/window_texts.h"

namespace {

struct c_groupingBox {
    const char* text;  // the same in both languages
    std::int32_t c_applicationState::*setting;
};

constexpr std::array<c_groupingBox, c_listPresenter::kCheckBoxCount - c_listPresenter::kKindBoxes> c_groupings = {{
    {"Nif Name", &c_applicationState::DirName},
    {"Textures", &c_applicationState::DirTxtr},
    {"Meshes", &c_applicationState::DirMesh},
}};

// Boxes 0 to 2 index the map kinds and 3 to 5 the groupings: box 4 becomes grouping 1, the
// Textures setting. The reference lets one function serve reading and writing. An index past the
// last box makes at() throw instead of reading beyond the table.
std::int32_t& Setting(int box)
{
    const auto index = static_cast<std::size_t>(box);
    if (index < kKindCount) {
        return c_appState.*MapKinds()[index].setting;
    }
    return c_appState.*c_groupings.at(index - kKindCount).setting;
}

}  // namespace

c_listPresenter::c_listPresenter(c_listPort& list, c_windowThreadPort& thread)
    : port(list), windowThread(thread), filter(nifList)
{
    static_assert(c_listPresenter::kKindBoxes == static_cast<int>(kKindCount));
    nifList.SetObserver(this);
}

c_listPresenter::~c_listPresenter()
{
    nifList.SetObserver(nullptr);
}

int c_listPresenter::ShownRowCount() const
{
    return filter.Active() ? filter.ShownCount() : nifList.RowCount();
}

std::string c_listPresenter::CellText(int shownRow, int column) const
{
    return DisplayText(nifList.Text(ListRow(shownRow), column));
}

std::string c_listPresenter::HeaderText(int column) const
{
    return WindowText(column == 0 ? c_text::headerName : c_text::headerPath);
}

void c_listPresenter::SortByColumn(int column)
{
    nifList.Sort(column, !nifList.sortAscending);
    port.HeaderChanged();
}

void c_listPresenter::SetFilter(const std::string& text)
{
    filter.SetText(text);
    for (int row = 0; row < nifList.RowCount(); ++row) {
        // ShownRow is negative for a row the filter hides. This runs before RowsReset, so the view
        // is reset with the selection already trimmed.
        if (nifList.IsSelected(row) && filter.Active() && filter.ShownRow(row) < 0) {
            nifList.SetSelected(row, false);
        }
    }
    port.RowsReset();
    for (int shown = 0; shown < ShownRowCount(); ++shown) {
        if (IsShownSelected(shown)) {
            port.ScrollToRow(shown);
            break;
        }
    }
    port.CountChanged();
    TellSingleEntry();
}

std::string c_listPresenter::CountText() const
{
    const int all = nifList.RowCount();
    if (filter.Active()) {
        return FormatText(c_text::countFiltered, {std::to_string(filter.ShownCount()), std::to_string(all)});
    }
    return all == 1 ? std::string(WindowText(c_text::countOne)) : FormatText(c_text::countAll, {std::to_string(all)});
}

void c_listPresenter::ChangeSelection(const std::vector<c_rowRange>& deselected, const std::vector<c_rowRange>& selected)
{
    // Deselection goes first, so a row in both sets ends up selected. Both ends of a range count:
    // 2 to 4 marks three rows.
    for (const auto& [ranges, mark] : {std::pair{&deselected, false}, std::pair{&selected, true}}) {
        for (const c_rowRange& range : *ranges) {
            for (int row = range.first; row <= range.last; ++row) {
                nifList.SetSelected(ListRow(row), mark);
            }
        }
    }
    TellSingleEntry();
}

void c_listPresenter::SelectAllRows()
{
    port.FocusList();
    for (int row = 0; row < ShownRowCount(); ++row) {
        nifList.SetSelected(ListRow(row), true);
    }
    port.SelectionChanged();
    TellSingleEntry();
}

void c_listPresenter::SelectNoRows()
{
    port.FocusList();
    nifList.SelectAll(false);
    port.SelectionChanged();
    TellSingleEntry();
}

void c_listPresenter::DeleteSelectedRows()
{
    const int deleted = nifList.DeleteSelected();
    SetStatus(WindowText(deleted > 0 ? c_text::rowsDeleted : c_text::noRowSelected));
}

void c_listPresenter::DeleteAllRows()
{
    if (nifList.RowCount() == 0) {
        SetStatus(WindowText(c_text::noRows));
        return;
    }
    c_windowSystem* windowSystem = c_appState.mainFrm;
    if (windowSystem == nullptr || !windowSystem->AskYesNo(WindowText(c_text::deleteQuestion), QuestionCaption())) {
        return;
    }
    nifList.DeleteAll();
    SetStatus(WindowText(c_text::rowsDeleted));
}

std::string c_listPresenter::CheckBoxText(int box) const
{
    const auto index = static_cast<std::size_t>(box);
    if (index < kKindCount) {
        const c_mapKind& kind = MapKinds()[index];
        return Lang(kind.labelGerman, kind.labelEnglish);
    }
    return c_groupings.at(index - kKindCount).text;
}

bool c_listPresenter::CheckBoxChecked(int box) const
{
    return Setting(box) != 0;
}

void c_listPresenter::CheckBoxClicked(int box, bool checked)
{
    Setting(box) = checked ? 1 : 0;
    if (optionsChanged) {
        optionsChanged();
    }
}

void c_listPresenter::EndInsertTop()
{
    // TakeTop is called with or without a filter, but its answer matters just while one is active;
    // a row that does not match is then reported to the port as not shown.
    const bool matches = filter.TakeTop();
    const bool shown = !filter.Active() || matches;
    if (filter.Active() && shown) {
        filter.ShowTop();
    }
    port.RowAdded(shown);
    CountLater();
}

void c_listPresenter::EndReset()
{
    filter.Rebuild();
    port.RowsReset();
    CountLater();
    TellSingleEntry();
}

void c_listPresenter::CountLater()
{
    if (countPending) {
        return;
    }
    countPending = true;
    windowThread.Post([this] {
        // Cleared before the port is told, so a row added from then on posts a new count. Until
        // then, 500 rows added in one go share this one call.
        countPending = false;
        port.CountChanged();
    });
}

// Ends with selectedRow at -1 for none or several: with rows 2 and 5 selected, row 5 finds 2
// already taken and ends the search. The comparison is by path text, so a row that merely moves in
// a sort is not reported.
void c_listPresenter::TellSingleEntry()
{
    int selectedRow = -1;
    for (int row = 0; row < nifList.RowCount(); ++row) {
        if (!nifList.IsSelected(row)) {
            continue;
        }
        if (selectedRow >= 0) {
            selectedRow = -1;
            break;
        }
        selectedRow = row;
    }
    const std::string entry = selectedRow >= 0 ? nifList.Text(selectedRow, 1) : std::string();
    if (entry != singleEntry) {
        // Stored before the call, because the listener reads SingleEntry().
        singleEntry = entry;
        if (singleEntryChanged) {
            singleEntryChanged();
        }
    }
}
