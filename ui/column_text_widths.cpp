#include "ui/column_text_widths.h"

#include <algorithm>

#include "present/display_text.h"
#include "ui/text_convert.h"

c_columnTextWidths::c_columnTextWidths(const c_nifList& nifList, const QFont& font) : list(nifList), metrics(font) {}

void c_columnTextWidths::Measure(int row)
{
    for (std::size_t column = 0; column < widest.size(); ++column) {
        const int width = metrics.horizontalAdvance(QtText(DisplayText(list.Text(row, static_cast<int>(column)))));
        widest[column] = std::max(widest[column], width);
    }
}

void c_columnTextWidths::Added(int first, int last)
{
    for (int row = first; row <= last; ++row) {
        Measure(row);
    }
    measuredRows += last - first + 1;
}

void c_columnTextWidths::Rebuilt()
{
    // Rows are only ever added one by one or deleted; as many rows as before are the
    // same rows in another order.
    if (list.RowCount() == measuredRows) {
        return;
    }
    widest.fill(0);
    measuredRows = 0;
    Added(0, list.RowCount() - 1);
}
