/*
 * Keeps the widest text per column by measuring only the rows added on top since the last call. A
 * reset or a shrunken list starts from zero; rows changed in place go unnoticed until a reset.
 */
#include "win/column_widths.h"

#include <algorithm>

#include "browse/nif_list.h"
#include "present/display_text.h"
#include "support/wide_text.h"
#include "win/ui_metrics.h"

void c_columnWidths::Measure(const c_nifList& list, const c_uiMetrics& metrics)
{
    const int rows = list.RowCount();
    if (stale || rows < measured) {
        widest = {};
        measured = 0;
        stale = false;
    }
    // Rows come on top: the ones not measured yet are the first ones.
    for (int row = 0; row < rows - measured; ++row) {
        // With 100 rows measured and 103 now, rows 0 to 2 are read.
        for (std::size_t column = 0; column < widest.size(); ++column) {
            const std::wstring text = WideFromUtf8(DisplayText(list.Text(row, static_cast<int>(column))));
            widest[column] = std::max(widest[column], metrics.TextWidth(text.c_str(), static_cast<int>(text.size())));
        }
    }
    measured = rows;
}
