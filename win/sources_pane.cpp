/*
 * Shows the inspector presenter's rows in a report list under a title, with row n using image n of
 * the pane's own image list. Changed rebuilds the rows and images together, while PreviewChanged
 * redraws a single row in place. Texts come from the presenter and measurements from the metrics
 * last given to Layout, so filling waits for the first and column fitting for both. Layout,
 * Relabel and Changed each end up fitting the columns, because the room, the headers and the cell
 * texts all affect the widths.
 */
#include "win/sources_pane.h"

#include <algorithm>

#include "present/sources_pane.h"
#include "support/wide_text.h"
#include "win/control_text.h"
#include "win/thumbnail_bitmap.h"
#include "win/ui_metrics.h"

namespace {

constexpr int kSide = c_inspectorPresenter::kPreviewSide;

}  // namespace

c_inspectorPane::c_inspectorPane(HWND window)
    : thumbnails(ImageList_Create(kSide, kSide, ILC_COLOR32, 4, 4))
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    title = CreateWindowExW(0, WC_STATICW, L"", WS_CHILD | SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS | SS_CENTERIMAGE, 0, 0, 0, 0,
                            window, nullptr, instance, nullptr);
    // The list keeps no image list of its own making: the pane frees its thumbnails.
    list = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                           WS_CHILD | WS_TABSTOP | LVS_REPORT | LVS_SHAREIMAGELISTS | LVS_SINGLESEL | LVS_NOSORTHEADER, 0,
                           0, 0, 0, window, nullptr, instance, nullptr);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER);
    ListView_SetImageList(list, thumbnails.Get(), LVSIL_SMALL);
    // The columns are made without texts, since no presenter is connected yet; Relabel supplies
    // the headers later.
    for (int column = 0; column < c_inspectorPresenter::kColumnCount; ++column) {
        LVCOLUMNW header{};
        header.mask = LVCF_FMT | LVCF_WIDTH;
        header.fmt = LVCFMT_LEFT;
        header.cx = column == 0 ? kSide + 40 : 120;
        ListView_InsertColumn(list, column, &header);
    }
}

void c_inspectorPane::Show(bool shown)
{
    ShowWindow(title, shown ? SW_SHOW : SW_HIDE);
    ShowWindow(list, shown ? SW_SHOW : SW_HIDE);
}

void c_inspectorPane::SetFont(HFONT font)
{
    SendMessageW(title, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

int c_inspectorPane::DefaultHeight(const c_uiMetrics& at) const
{
    // The title, the header, the rows and the list's frame.
    constexpr int kRowsShown = 3;
    // The rows count kSide + 2 pixels each, and that part is not scaled because the thumbnails
    // keep their pixel size at any DPI.
    return at.LineHeight() + at.Scale(4) + at.LineHeight() + at.Scale(10) + kRowsShown * (kSide + 2) + at.Scale(4);
}

void c_inspectorPane::Layout(const RECT& area, const c_uiMetrics& shownMetrics)
{
    // The pointer is kept for later calls to FitColumns, so the metrics must stay alive until
    // another Layout replaces them.
    metrics = &shownMetrics;
    const int titleHeight = metrics->LineHeight() + metrics->Scale(4);
    const int width = area.right - area.left;
    SetWindowPos(title, nullptr, area.left, area.top, width, titleHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    // The title takes its height first; in an area lower than the title the list gets height 0
    // instead of a negative one.
    SetWindowPos(list, nullptr, area.left, area.top + titleHeight, width, std::max(0, static_cast<int>(area.bottom - area.top) - titleHeight),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    FitColumns();
}

void c_inspectorPane::Relabel()
{
    if (presenter == nullptr) {
        return;
    }
    for (int column = 0; column < c_inspectorPresenter::kColumnCount; ++column) {
        // A named, writable string is needed here: pszText is not const, and the text must live
        // until the message has been handled.
        std::wstring text = WideFromUtf8(presenter->HeaderText(column));
        LVCOLUMNW header{};
        header.mask = LVCF_TEXT;
        header.pszText = text.data();
        ListView_SetColumn(list, column, &header);
    }
    FitColumns();
}

void c_inspectorPane::Changed()
{
    if (presenter == nullptr) {
        return;
    }
    SetControlText(title, presenter->Title());
    // Painting is held off while the rows are rebuilt, so that the list does not flicker or redraw
    // for each insertion.
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ListView_DeleteAllItems(list);
    // One image slot per row must exist before the loop, because SetPreview replaces an image and
    // cannot append one. Slots gained here have undefined contents until then.
    ImageList_SetImageCount(thumbnails.Get(), static_cast<UINT>(presenter->RowCount()));
    for (int row = 0; row < presenter->RowCount(); ++row) {
        const c_inspectorRow& shown = presenter->Row(row);
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.iItem = row;
        std::wstring text = WideFromUtf8(presenter->PreviewText(row));
        item.pszText = text.data();
        item.iImage = row;
        // Inserting the item sets column 0 only; the other cells are subitems and can be set only
        // once the item exists.
        ListView_InsertItem(list, &item);
        const std::string* cells[] = {&shown.file, &shown.kind, &shown.source};
        for (int column = 1; column < c_inspectorPresenter::kColumnCount; ++column) {
            // Column 0 is the preview, so the cell for column 1 is cells[0], the file.
            std::wstring cell = WideFromUtf8(*cells[column - 1]);
            ListView_SetItemText(list, row, column, cell.data());
        }
        SetPreview(row);
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    FitColumns();
    // What changed while painting was off has not been drawn, so the whole list is invalidated
    // once the widths are final.
    InvalidateRect(list, nullptr, TRUE);
}

void c_inspectorPane::SetPreview(int row)
{
    // ImageList_Replace copies the pixels into the list, so this bitmap is needed only for the
    // call. The thumbnail is drawn on the list's window colour and no mask is passed.
    const c_bitmap image(ThumbnailBitmap(presenter->Preview(row), kSide, GetSysColor(COLOR_WINDOW)));
    ImageList_Replace(thumbnails.Get(), row, image.Get(), nullptr);
}

void c_inspectorPane::PreviewChanged(int row)
{
    // A preview may be reported for a row that the current list no longer has; such a row is
    // ignored.
    if (presenter == nullptr || row >= presenter->RowCount()) {
        return;
    }
    SetPreview(row);
    std::wstring text = WideFromUtf8(presenter->PreviewText(row));
    ListView_SetItemText(list, row, 0, text.data());
    ListView_RedrawItems(list, row, row);
}

void c_inspectorPane::FitColumns()
{
    if (presenter == nullptr || metrics == nullptr) {
        return;
    }
    // The preview column keeps its width; the file and kind fit their texts and headers, the
    // file at most half of the room, so that long texture paths do not push Kind and Source
    // out of view; the source takes the rest of the width, at least its own texts'.
    const auto width = [this](const std::string& text, int margin) {
        const std::wstring wide = WideFromUtf8(text);
        return metrics->TextWidth(wide.c_str(), static_cast<int>(wide.size())) + metrics->Scale(margin);
    };
    int used = ListView_GetColumnWidth(list, 0);
    RECT client{};
    GetClientRect(list, &client);
    const int room = static_cast<int>(client.right) - used;
    for (int column = 1; column < c_inspectorPresenter::kColumnCount; ++column) {
        int fitted = width(presenter->HeaderText(column), 20);
        for (int row = 0; row < presenter->RowCount(); ++row) {
            const c_inspectorRow& shown = presenter->Row(row);
            const std::string& cell = column == 1 ? shown.file : column == 2 ? shown.kind : shown.source;
            fitted = std::max(fitted, width(cell, 14));
        }
        if (column == 1) {
            // With a room of 600 the file column stops at 300. With a room of 100, and Scale(60)
            // giving 60, it may still reach 60 rather than 50, so a narrow window leaves the file
            // names some space.
            fitted = std::min(fitted, std::max(metrics->Scale(60), room / 2));
        }
        if (column == c_inspectorPresenter::kColumnCount - 1) {
            // With a client width of 900 and 500 used by the columns before it, the last column is
            // at least 400 wide; longer texts widen it further and the list scrolls sideways.
            fitted = std::max(fitted, static_cast<int>(client.right) - used);
        }
        ListView_SetColumnWidth(list, column, fitted);
        used += fitted;
    }
}
