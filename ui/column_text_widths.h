#pragma once

#include <QFontMetrics>
#include <array>

#include "browse/nif_list.h"

// The widest text of each NIF list column in pixels, kept up to date as rows come and
// go, so that fitting the columns costs the same however long the list is.
class c_columnTextWidths {
public:
    c_columnTextWidths(const c_nifList& nifList, const QFont& font);

    // Rows first to last have just been inserted.
    void Added(int first, int last);
    // After the list was rebuilt: sorted (the same rows) or with rows deleted.
    void Rebuilt();
    int Widest(int column) const { return widest.at(static_cast<std::size_t>(column)); }

private:
    void Measure(int row);

    const c_nifList& list;
    QFontMetrics metrics;
    std::array<int, 2> widest{};
    int measuredRows = 0;
};
