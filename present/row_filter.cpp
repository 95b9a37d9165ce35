#include "present/row_filter.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "present/display_text.h"
#include "support/name_order.h"

std::string c_rowFilter::Folded(int listRow) const
{
    // Every row Read Nif-File adds is named after its path's file, so the path alone holds
    // both texts and only half of them is converted and folded; a name that is not part of
    // its path is added. A line break cannot be typed into the filter box, so no match
    // spans both texts.
    const std::string& name = list.Text(listRow, 0);
    const std::string& path = list.Text(listRow, 1);
    std::string text = DisplayText(path);
    if (path.find(name) == std::string::npos) {
        text += '\n' + DisplayText(name);
    }
    return FolderNameKey(text);
}

void c_rowFilter::FoldAll()
{
    const int rows = list.RowCount();
    foldedAll = true;
    folded.clear();
    folded.reserve(static_cast<std::size_t>(rows));
    for (int fromBottom = 0; fromBottom < rows; ++fromBottom) {
        folded.push_back(Folded(rows - 1 - fromBottom));
    }
}

void c_rowFilter::Select()
{
    shown.clear();
    if (!Active()) {
        return;
    }
    if (!foldedAll) {
        FoldAll();
    }
    const std::boyer_moore_horspool_searcher searcher(needle.begin(), needle.end());
    for (std::size_t fromBottom = 0; fromBottom < folded.size(); ++fromBottom) {
        const std::string& text = folded[fromBottom];
        if (std::search(text.begin(), text.end(), searcher) != text.end()) {
            shown.push_back(static_cast<int>(fromBottom));
        }
    }
}

void c_rowFilter::SetText(const std::string& text)
{
    needle = FolderNameKey(text);
    Select();
}

void c_rowFilter::Rebuild()
{
    foldedAll = false;
    folded.clear();
    Select();
}

bool c_rowFilter::TakeTop()
{
    // Folded texts are kept up to date only once they exist.
    if (foldedAll) {
        folded.push_back(Folded(0));
    }
    return Active() && folded.back().find(needle) != std::string::npos;
}

void c_rowFilter::ShowTop()
{
    shown.push_back(list.RowCount() - 1);
}

int c_rowFilter::ListRow(int shownRow) const
{
    const int fromBottom = shown[shown.size() - 1 - static_cast<std::size_t>(shownRow)];
    return list.RowCount() - 1 - fromBottom;
}

int c_rowFilter::ShownRow(int listRow) const
{
    const int fromBottom = list.RowCount() - 1 - listRow;
    const auto found = std::lower_bound(shown.begin(), shown.end(), fromBottom);
    if (found == shown.end() || *found != fromBottom) {
        return -1;
    }
    return static_cast<int>(shown.end() - found) - 1;
}
