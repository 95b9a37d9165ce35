#include "ui/main_view.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelection>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <algorithm>

#include "app/app_state.h"
#include "app/status.h"
#include "app/window_system.h"
#include "ui/column_text_widths.h"
#include "ui/dialog_units.h"
#include "ui/file_drop.h"
#include "ui/nif_list_model.h"

namespace {

struct c_checkBoxTemplate {
    int control;
    const char* text;
    int x;
    int y;
    std::int32_t c_applicationState::*field;
};

constexpr std::array<c_checkBoxTemplate, 6> c_checkBoxTemplates = {{
    {CmainView::ctlTexture, "Textur", 9, 122, &c_applicationState::FlagTxtr},
    {CmainView::ctlNormalMap, "Normal Map", 9, 132, &c_applicationState::FlagNMap},
    {CmainView::ctlGlowMap, "Glow Map", 9, 142, &c_applicationState::FlagGMap},
    {CmainView::ctlNifName, "Nif Name", 76, 122, &c_applicationState::DirName},
    {CmainView::ctlTextures, "Textures", 76, 132, &c_applicationState::DirTxtr},
    {CmainView::ctlMeshes, "Meshes", 76, 142, &c_applicationState::DirMesh},
}};

void MoveDown(QWidget* widget, int d)
{
    widget->move(widget->x(), widget->y() + d);
}

}  // namespace

CmainView::CmainView(QWidget* parent) : QWidget(parent)
{
    CreateControls();
    PlaceFromTemplate();
}

CmainView::~CmainView() = default;

void CmainView::CreateControls()
{
    model = std::make_unique<c_nifListModel>(nifListData);
    filterBox = new QLineEdit(this);
    filterBox->setObjectName(QStringLiteral("nifFilter"));
    filterBox->setClearButtonEnabled(true);
    connect(filterBox, &QLineEdit::textChanged, this, &CmainView::ApplyFilter);
    countLabel = new QLabel(this);
    countLabel->setObjectName(QStringLiteral("nifCount"));
    countLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Clear of the window's edge, which would otherwise touch the last letter.
    countLabel->setContentsMargins(0, 0, 4, 0);
    nifList = new QTableView(this);
    nifList->setObjectName(QStringLiteral("nifList"));
    nifList->setModel(model.get());
    nifList->setSelectionBehavior(QAbstractItemView::SelectRows);
    nifList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    nifList->setShowGrid(true);
    nifList->setWordWrap(false);
    nifList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    nifList->setTabKeyNavigation(false);
    nifList->verticalHeader()->hide();
    // Uniform row heights keep very long lists quick to lay out and scroll.
    nifList->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    nifList->verticalHeader()->setDefaultSectionSize(nifList->fontMetrics().height() + 4);
    QHeaderView* header = nifList->horizontalHeader();
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(header, &QHeaderView::sectionClicked, this, &CmainView::SortByColumn);

    // The selection is not shown while the list has no focus.
    QPalette palette = nifList->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Inactive, QPalette::Base));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, palette.color(QPalette::Inactive, QPalette::Text));
    nifList->setPalette(palette);

    connect(nifList->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CmainView::SyncSelection);
    connect(model.get(), &QAbstractItemModel::modelAboutToBeReset, this, [this] { resetting = true; });
    connect(model.get(), &QAbstractItemModel::modelReset, this, &CmainView::RestoreSelection);
    textWidths = std::make_unique<c_columnTextWidths>(nifListData, nifList->font());
    // The columns fit every row, shown or filtered out, so that typing does not make them jump.
    connect(model.get(), &c_nifListModel::topRowAdded, this, [this] { textWidths->Added(0, 0); });
    connect(model.get(), &QAbstractItemModel::modelReset, this, [this] { textWidths->Rebuilt(); });
    connect(model.get(), &c_nifListModel::topRowAdded, this, &CmainView::CountLater);
    connect(model.get(), &QAbstractItemModel::modelReset, this, &CmainView::CountLater);
    auto* drop = new c_fileDrop(*nifList->viewport());
    connect(drop, &c_fileDrop::dropped, this, &CmainView::filesDropped);

    optionGroup = new QGroupBox(QStringLiteral("Option"), this);
    groupingGroup = new QGroupBox(QStringLiteral("Gruppierung"), this);
    for (std::size_t i = 0; i < c_checkBoxTemplates.size(); ++i) {
        const c_checkBoxTemplate& t = c_checkBoxTemplates[i];
        checkBoxes[i] = new QCheckBox(QString::fromUtf8(t.text), this);
        checkBoxes[i]->setChecked(c_appState.*t.field != 0);
        BindCheckBox(checkBoxes[i], c_appState.*t.field);
    }
    extractButton = new QPushButton(QStringLiteral("Extrahieren"), this);
    connect(extractButton, &QPushButton::clicked, this, &CmainView::extractRequested);
    // The groups lie under the check boxes, as in the form template.
    optionGroup->lower();
    groupingGroup->lower();
    setTabOrder(filterBox, nifList);
    setMinimumSize(0, 0);
}

void CmainView::BindCheckBox(QCheckBox* box, std::int32_t& field)
{
    connect(box, &QCheckBox::clicked, this, [this, &field](bool checked) {
        field = checked ? 1 : 0;
        emit optionsChanged();
    });
}

QWidget* CmainView::Control(int control) const
{
    switch (control) {
    case ctlList:
        return nifList;
    case ctlOptionGroup:
        return optionGroup;
    case ctlGroupingGroup:
        return groupingGroup;
    case ctlExtract:
        return extractButton;
    default:
        for (std::size_t i = 0; i < c_checkBoxTemplates.size(); ++i) {
            if (c_checkBoxTemplates[i].control == control) {
                return checkBoxes[i];
            }
        }
        return nullptr;
    }
}

void CmainView::PlaceFromTemplate()
{
    // A font wider than the template's widens the check boxes, their groups and
    // everything to the right of them.
    const QRect checkRect = DialogRect(*this, 0, 0, 52, 8);
    int checkWidth = checkRect.width();
    int checkHeight = checkRect.height();
    for (QCheckBox* box : checkBoxes) {
        checkWidth = std::max(checkWidth, box->sizeHint().width());
        checkHeight = std::max(checkHeight, box->sizeHint().height());
    }
    const int widen = checkWidth - checkRect.width();
    const int pitch = std::max(DialogRect(*this, 0, 0, 0, 10).height(), checkHeight);
    const int deepen = 3 * pitch - DialogRect(*this, 0, 0, 0, 30).height();

    // The filter row sits above the list, which keeps the template's bottom edge.
    const int listTop = filterBox->sizeHint().height() + 3;
    nifList->setGeometry(DialogRect(*this, 0, 0, 207, 81).adjusted(0, listTop, 0, 0));
    const QRect option = DialogRect(*this, 4, 112, 64, 43);
    optionGroup->setGeometry(option.adjusted(0, 0, widen, deepen));
    const QRect grouping = DialogRect(*this, 71, 112, 64, 43);
    groupingGroup->setGeometry(grouping.adjusted(widen, 0, 2 * widen, deepen));
    for (std::size_t i = 0; i < c_checkBoxTemplates.size(); ++i) {
        const c_checkBoxTemplate& t = c_checkBoxTemplates[i];
        const QRect r = DialogRect(*this, t.x, 122, 52, 8);
        const int row = static_cast<int>(i % 3);
        const int x = r.x() + (i < 3 ? 0 : widen);
        checkBoxes[i]->setGeometry(x, r.y() + row * pitch, checkWidth, checkHeight);
    }
    QRect button = DialogRect(*this, 138, 141, 60, 14);
    button.setWidth(std::max(button.width(), extractButton->sizeHint().width()));
    button.setHeight(std::max(button.height(), extractButton->sizeHint().height()));
    button.moveTo(button.x() + 2 * widen, optionGroup->geometry().bottom() + 1 - button.height());
    extractButton->setGeometry(button);
    resize(DialogRect(*this, 0, 0, 271, 176).size() + QSize(2 * widen, deepen));
}

void CmainView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutForm(event->size().width(), event->size().height());
}

void CmainView::LayoutForm(int cx, int cy)
{
    const int d = cy - (optionGroup->y() + optionGroup->height());
    MoveDown(optionGroup, d);
    const int listBottom = optionGroup->y() - 3;
    for (QCheckBox* box : checkBoxes) {
        MoveDown(box, d);
    }
    MoveDown(groupingGroup, d);
    const int groupingRight = groupingGroup->x() + groupingGroup->width();
    nifList->setGeometry(nifList->x(), nifList->y(), std::max(0, cx - nifList->x()), std::max(0, listBottom - nifList->y()));
    MoveDown(extractButton, d);
    if (cx >= groupingRight + extractButton->width() + 5) {
        extractButton->move(cx - extractButton->width(), extractButton->y());
    }
    PlaceFilterRow(cx);
    FitColumns();
}

void CmainView::PlaceFilterRow(int cx)
{
    const int height = filterBox->sizeHint().height();
    const int countWidth = countLabel->sizeHint().width();
    countLabel->setGeometry(std::max(0, cx - countWidth), 0, countWidth, height);
    filterBox->setGeometry(0, 0, std::max(0, cx - countWidth - 6), height);
}

void CmainView::ApplyFilter(const QString& text)
{
    model->SetFilter(text);
    // Rows the filter hides leave the selection, so that Delete and the inspector act on
    // what is seen; Extract still takes every row.
    nifListData.SelectAll(false);
    for (const QItemSelectionRange& range : nifList->selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            nifListData.SetSelected(model->ListRow(row), true);
        }
    }
    ShowCount();
}

void CmainView::CountLater()
{
    if (countPending) {
        return;
    }
    countPending = true;
    QTimer::singleShot(0, this, [this] {
        countPending = false;
        ShowCount();
    });
}

void CmainView::ShowCount()
{
    const int all = nifListData.RowCount();
    QString text;
    if (model->Filtering()) {
        text = QString::fromUtf8(Lang("%1 von %2 NIFs", "%1 of %2 NIFs")).arg(model->rowCount()).arg(all);
    } else {
        text = all == 1 ? QStringLiteral("1 NIF") : QStringLiteral("%1 NIFs").arg(all);
    }
    countLabel->setText(text);
    PlaceFilterRow(width());
}

void CmainView::PrepareList()
{
    QHeaderView* header = nifList->horizontalHeader();
    header->resizeSection(0, 100);
    header->resizeSection(1, 300);
    FitColumns();
}

void CmainView::FitColumns()
{
    // A cell needs its text's width, the item's focus frame margins on both sides and
    // the grid line.
    const int margins = 2 * (nifList->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, nifList) + 1) + 1;
    QHeaderView* header = nifList->horizontalHeader();
    for (const int column : {0, 1}) {
        header->resizeSection(column, std::max(header->sectionSizeHint(column), textWidths->Widest(column) + margins));
    }
    const int toEdge = nifList->viewport()->width() - header->sectionSize(0);
    if (header->sectionSize(1) < toEdge) {
        header->resizeSection(1, toEdge);
    }
}

void CmainView::UpdateListHeader()
{
    model->RelabelHeader();
    QHeaderView* header = nifList->horizontalHeader();
    const int column = nifListData.sortColumn;
    if (column < 0) {
        header->setSortIndicatorShown(false);
        return;
    }
    // Qt draws the sort-down arrow for ascending order, the sort-up arrow for descending.
    header->setSortIndicator(column, nifListData.sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    header->setSortIndicatorShown(true);
}

void CmainView::SortByColumn(int column)
{
    nifListData.Sort(column, !nifListData.sortAscending);
    UpdateListHeader();
}

void CmainView::DeleteSelectedRows()
{
    const int deleted = nifListData.DeleteSelected();
    SetStatus(deleted > 0 ? Lang("Daten wurden gelöscht", "Data are deleted") : Lang("Kein Eintrag markiert", "There is no selection"));
}

void CmainView::DeleteAllRows()
{
    if (nifListData.RowCount() == 0) {
        SetStatus(Lang("Kein Daten vorhanden", "There are no data"));
        return;
    }
    c_windowSystem* windowSystem = c_appState.mainFrm;
    if (windowSystem == nullptr ||
        !windowSystem->AskYesNo(Lang("Sollen die Einträge gelöscht werden", "Delete entries"), Lang("Frage", "Question"))) {
        return;
    }
    nifListData.DeleteAll();
    SetStatus(Lang("Daten wurden gelöscht", "Data are deleted"));
}

void CmainView::SelectAllRows()
{
    nifList->setFocus();
    nifList->selectAll();
}

void CmainView::SelectNoRows()
{
    nifList->setFocus();
    nifList->clearSelection();
}

void CmainView::RelabelControls()
{
    filterBox->setPlaceholderText(QString::fromUtf8(Lang("Filter nach Name oder Pfad – ausgeblendete Zeilen werden trotzdem extrahiert",
                                                         "Filter by name or path – hidden rows are still extracted")));
    ShowCount();
    optionGroup->setTitle(QStringLiteral("Option"));
    checkBoxes[0]->setText(QString::fromUtf8(Lang("Textur", "Texture")));
    extractButton->setText(QString::fromUtf8(Lang("Extrahieren", "Extract")));
    groupingGroup->setTitle(QString::fromUtf8(Lang("Gruppierung", "Grouping")));
}

void CmainView::SyncSelection(const QItemSelection& selected, const QItemSelection& deselected)
{
    if (resetting) {
        return;
    }
    for (const QItemSelectionRange& range : deselected) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            nifListData.SetSelected(model->ListRow(row), false);
        }
    }
    for (const QItemSelectionRange& range : selected) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            nifListData.SetSelected(model->ListRow(row), true);
        }
    }
    TellSingleEntry();
}

void CmainView::TellSingleEntry()
{
    int row = -1;
    for (const QItemSelectionRange& range : nifList->selectionModel()->selection()) {
        if (range.top() != range.bottom() || (row >= 0 && row != range.top())) {
            row = -1;
            break;
        }
        row = range.top();
    }
    const std::string entry = row >= 0 ? nifListData.Text(model->ListRow(row), 1) : std::string();
    if (entry != singleEntry) {
        singleEntry = entry;
        emit singleEntryChanged(singleEntry);
    }
}

void CmainView::RestoreSelection()
{
    // Rows keep their selection marks through sorting, deleting and filtering; Qt's
    // selection is rebuilt from the shown rows' marks in runs of neighbouring rows.
    QItemSelection selection;
    const int rows = model->rowCount();
    const int lastColumn = model->columnCount() - 1;
    const auto marked = [this](int row) { return nifListData.IsSelected(model->ListRow(row)); };
    for (int row = 0; row < rows;) {
        if (!marked(row)) {
            ++row;
            continue;
        }
        const int first = row;
        while (row < rows && marked(row)) {
            ++row;
        }
        selection.select(model->index(first, 0), model->index(row - 1, lastColumn));
    }
    nifList->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    resetting = false;
    TellSingleEntry();
}
