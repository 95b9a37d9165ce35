/*
 * Shows the inspector presenter's title and texture rows in a label and a table. The presenter
 * holds the data: it calls Changed for a new set of rows and PreviewChanged when one thumbnail or
 * its text is different, and the pane reads the values back from it. In return the pane reports
 * when it is shown or hidden. Attach has to come before any of this, since the presenter pointer
 * is used without a test.
 */
#include "ui/inspector_pane.h"

#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "present/sources_pane.h"
#include "ui/text_convert.h"

namespace {

// These are table column numbers and must stay in the order of the presenter's HeaderText.
enum c_column : int { colPreview, colFile, colKind, colSource };

QTableWidgetItem* Cell(const std::string& text)
{
    auto* item = new QTableWidgetItem(QtText(text));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

c_inspectorPane::c_inspectorPane(QWidget* parent)
    : QWidget(parent), title(new QLabel(this)), table(new QTableWidget(0, c_inspectorPresenter::kColumnCount, this))
{
    constexpr int side = c_inspectorPresenter::kPreviewSide;
    setObjectName(QStringLiteral("inspector"));
    title->setObjectName(QStringLiteral("inspectorTitle"));
    table->setObjectName(QStringLiteral("inspectorTable"));
    title->setTextFormat(Qt::PlainText);
    // An explicit minimum overrides the label's own, so a long title cannot keep the pane from
    // getting narrower.
    title->setMinimumWidth(1);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Six pixels more than the thumbnail's side leave a little room around it.
    table->verticalHeader()->setDefaultSectionSize(side + 6);
    table->setIconSize(QSize(side, side));
    QHeaderView* header = table->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setSectionResizeMode(colPreview, QHeaderView::Interactive);
    header->resizeSection(colPreview, side + 16);
    // Long texture paths are cut in the middle rather than pushing Kind and Source out of view.
    header->setSectionResizeMode(colFile, QHeaderView::Interactive);
    table->setTextElideMode(Qt::ElideMiddle);
    header->setSectionResizeMode(colKind, QHeaderView::ResizeToContents);
    header->setStretchLastSection(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 3, 0, 0);
    layout->addWidget(title);
    layout->addWidget(table, 1);
}

void c_inspectorPane::Attach(c_inspectorPresenter& inspectorPresenter)
{
    presenter = &inspectorPresenter;
    Relabel();
}

QSize c_inspectorPane::sizeHint() const
{
    constexpr int kRowsShown = 3;
    // Worked out from the header, three default rows and the frame, so it does not change with the
    // number of rows in the table.
    const int tableHeight = table->horizontalHeader()->sizeHint().height() +
                            kRowsShown * table->verticalHeader()->defaultSectionSize() + 2 * table->frameWidth();
    const int height = layout()->contentsMargins().top() + title->sizeHint().height() + layout()->spacing() + tableHeight;
    return {QWidget::sizeHint().width(), height};
}

void c_inspectorPane::Relabel()
{
    QStringList labels;
    for (int column = 0; column < c_inspectorPresenter::kColumnCount; ++column) {
        labels << QtText(presenter->HeaderText(column));
    }
    table->setHorizontalHeaderLabels(labels);
}

void c_inspectorPane::Changed()
{
    title->setText(QtText(presenter->Title()));
    title->setToolTip(QtText(presenter->TitleTip()));
    table->setRowCount(presenter->RowCount());
    for (int row = 0; row < table->rowCount(); ++row) {
        const c_inspectorRow& shown = presenter->Row(row);
        // The empty cell has to exist before PreviewChanged, which fetches it from the table and
        // fills it. setItem deletes the cell that was there before.
        table->setItem(row, colPreview, Cell({}));
        table->setItem(row, colFile, Cell(shown.file));
        table->setItem(row, colKind, Cell(shown.kind));
        QTableWidgetItem* where = Cell(shown.source);
        where->setToolTip(QtText(shown.sourceTip));
        table->setItem(row, colSource, where);
        PreviewChanged(row);
    }
    FitFileColumn();
}

void c_inspectorPane::FitFileColumn()
{
    // As wide as the longest name, but leaving at least half of the room to Kind and Source.
    table->resizeColumnToContents(colFile);
    QHeaderView* header = table->horizontalHeader();
    const int room = table->viewport()->width() - header->sectionSize(colPreview);
    // With a viewport of 600 and a preview column of 80 the room is 520, so the file column gets
    // at most 260: a name 400 wide is cut to 260, one of 150 keeps 150, and one of 20 is widened
    // to 60. The lower limit of 60 wins even when half the room is less.
    header->resizeSection(colFile, std::max(60, std::min(header->sectionSize(colFile), room / 2)));
}

void c_inspectorPane::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The limit depends on the viewport's width, so it is worked out again at each new size.
    FitFileColumn();
}

void c_inspectorPane::PreviewChanged(int row)
{
    QTableWidgetItem* item = table->item(row, colPreview);
    const QString text = QtText(presenter->PreviewText(row));
    item->setText(text);
    // A lone ellipsis would tell nothing more as a tip, so it gets none.
    item->setToolTip(text == QStringLiteral("…") ? QString() : text);
    const c_thumbnail* preview = presenter->Preview(row);
    if (preview == nullptr) {
        // Clears a picture left from before, so that only the text remains.
        item->setData(Qt::DecorationRole, QVariant());
        return;
    }
    // This QImage only borrows the preview's bytes, four to a pixel with no padding between rows;
    // the copy below gives the pixmap's source memory of its own.
    const QImage image(preview->rgba.data(), preview->width, preview->height, preview->width * 4, QImage::Format_RGBA8888);
    item->setData(Qt::DecorationRole, QPixmap::fromImage(image.copy()));
}

void c_inspectorPane::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    presenter->SetShown(true);
}

void c_inspectorPane::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    presenter->SetShown(false);
}
