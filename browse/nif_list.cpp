#include "browse/nif_list.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <stdexcept>

namespace {

std::size_t HashOf(std::string_view entry)
{
    return std::hash<std::string_view>{}(entry);
}

}  // namespace

const c_nifList::c_row& c_nifList::At(int row) const
{
    if (row < 0 || row >= RowCount()) {
        throw std::out_of_range("NIF list row " + std::to_string(row));
    }
    return rows[rows.size() - 1 - static_cast<std::size_t>(row)];
}

c_nifList::c_row& c_nifList::At(int row)
{
    return const_cast<c_row&>(static_cast<const c_nifList*>(this)->At(row));
}

const std::string& c_nifList::Text(int row, int column) const
{
    const c_row& r = At(row);
    return column == 0 ? r.name : r.entry;
}

std::size_t c_nifList::FindSlot(std::string_view entry, std::size_t hash) const
{
    const std::size_t mask = entrySlots.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t stored = entrySlots[slot];
        if (stored == 0) {
            return slot;
        }
        const c_row& row = rows[stored - 1];
        if (row.hash == hash && row.entry == entry) {
            return slot;
        }
    }
}

void c_nifList::RebuildIndex(std::size_t rowCount)
{
    const std::size_t size = std::bit_ceil(std::max<std::size_t>(16, 2 * rowCount));
    entrySlots.assign(size, 0);
    for (std::size_t index = 0; index < rows.size(); ++index) {
        entrySlots[FindSlot(rows[index].entry, rows[index].hash)] = static_cast<std::uint32_t>(index + 1);
    }
}

std::vector<std::string> c_nifList::Entries() const
{
    std::vector<std::string> entries;
    entries.reserve(rows.size());
    for (int row = 0; row < RowCount(); ++row) {
        entries.push_back(Text(row, 1));
    }
    return entries;
}

bool c_nifList::Contains(const std::string& entry) const
{
    return !entrySlots.empty() && entrySlots[FindSlot(entry, HashOf(entry))] != 0;
}

bool c_nifList::InsertTop(std::string name, std::string_view entry)
{
    if (2 * (rows.size() + 1) > entrySlots.size()) {
        RebuildIndex(2 * (rows.size() + 1));
    }
    const std::size_t hash = HashOf(entry);
    const std::size_t slot = FindSlot(entry, hash);
    if (entrySlots[slot] != 0) {
        return false;
    }
    if (observer != nullptr) {
        observer->BeginInsertTop();
    }
    rows.push_back(c_row{std::move(name), std::string(entry), hash, false});
    entrySlots[slot] = static_cast<std::uint32_t>(rows.size());
    if (observer != nullptr) {
        observer->EndInsertTop();
    }
    return true;
}

void c_nifList::Reserve(int rowCount)
{
    if (rowCount > RowCount()) {
        rows.reserve(static_cast<std::size_t>(rowCount));
        if (2 * static_cast<std::size_t>(rowCount) > entrySlots.size()) {
            RebuildIndex(static_cast<std::size_t>(rowCount));
        }
    }
}

bool c_nifList::IsSelected(int row) const
{
    return At(row).selected;
}

void c_nifList::SetSelected(int row, bool selected)
{
    At(row).selected = selected;
}

void c_nifList::SelectAll(bool selected)
{
    for (c_row& r : rows) {
        r.selected = selected;
    }
}

void c_nifList::BeginReset()
{
    if (observer != nullptr) {
        observer->BeginReset();
    }
}

void c_nifList::EndReset()
{
    if (observer != nullptr) {
        observer->EndReset();
    }
}

int c_nifList::DeleteSelected()
{
    const auto selectedCount = std::count_if(rows.begin(), rows.end(), [](const c_row& r) { return r.selected; });
    if (selectedCount == 0) {
        return 0;
    }
    BeginReset();
    std::erase_if(rows, [](const c_row& r) { return r.selected; });
    RebuildIndex(rows.size());
    EndReset();
    return static_cast<int>(selectedCount);
}

void c_nifList::DeleteAll()
{
    BeginReset();
    rows.clear();
    entrySlots.clear();
    EndReset();
}

void c_nifList::Sort(int column, bool ascending)
{
    sortColumn = column;
    sortAscending = ascending;
    BeginReset();
    // Rows are stored bottom first, so the stored order is the reverse of the shown one.
    std::stable_sort(rows.begin(), rows.end(), [column, ascending](const c_row& a, const c_row& b) {
        const std::string& ta = column == 0 ? a.name : a.entry;
        const std::string& tb = column == 0 ? b.name : b.entry;
        const int order = std::strcoll(ta.c_str(), tb.c_str());
        return ascending ? order > 0 : order < 0;
    });
    RebuildIndex(rows.size());
    EndReset();
}
