#pragma once

#include <array>

class c_nifList;
class c_uiMetrics;

// The widest text of each NIF list column over every row, shown or filtered out (so that
// typing in the filter box does not make the columns jump), kept up to date as rows come:
// rows added on top are measured as they arrive, the whole list only after it was reset.
// Fitting the columns every hundred rows of a long fill thus costs nothing like measuring
// every row each time.
class c_columnWidths {
public:
    // Every row is measured anew at the next Measure.
    void Reset() { stale = true; }
    // Measures the rows not measured yet: the new rows on top, or all after a reset.
    void Measure(const c_nifList& list, const c_uiMetrics& metrics);
    int Widest(int column) const { return widest[static_cast<std::size_t>(column)]; }

private:
    std::array<int, 2> widest{};
    int measured = 0;
    bool stale = true;
};
