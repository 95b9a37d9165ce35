#pragma once

#include <string>
#include <vector>

#include "browse/nif_list.h"

// Which rows of the NIF list a filter text leaves shown: those whose name or path contains
// the text, ignoring case. Rows are kept by their distance from the bottom row, which adding
// rows on top leaves alone, so that a new row costs one test and nothing else moves. The
// texts are folded once and kept until the list is rebuilt, so that a keystroke only
// searches.
class c_rowFilter {
public:
    explicit c_rowFilter(const c_nifList& nifList) : list(nifList) {}

    // False while the text is empty: every row is shown.
    bool Active() const { return !needle.empty(); }
    void SetText(const std::string& text);
    // The list was rebuilt (sorted, rows deleted): every row is tested again.
    void Rebuild();
    // Row 0 of the list is new: true when the filter shows it. It counts as shown once
    // ShowTop is called.
    bool TakeTop();
    void ShowTop();

    int ShownCount() const { return static_cast<int>(shown.size()); }
    // The list row of a shown row, counted from the top.
    int ListRow(int shownRow) const;
    // The shown row of a list row; -1 when it is hidden.
    int ShownRow(int listRow) const;

private:
    std::string Folded(int listRow) const;
    void FoldAll();
    void Select();

    const c_nifList& list;
    std::string needle;
    // By distance from the bottom; made when a text is first set after the list was built.
    std::vector<std::string> folded;
    bool foldedAll = false;
    // Distances from the bottom of the shown rows, bottom first.
    std::vector<int> shown;
};
