/*
 * Shows the NIF list with its filter row, check boxes and Extract button, while the rows, marks
 * and options live in the presenter's list. The constructor makes bare controls; Attach then adds
 * the model, signals, texts and positions, and must run before anything that uses the presenter.
 * User actions go to the presenter, whose callbacks refresh the widgets. Two flags, settingFilter
 * and restoring, keep changes made from code from being reported back as the user's. Layout starts
 * from the template's positions and is then shifted on each resize.
 */
#include "ui/main_view.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelection>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <algorithm>

#include "present/main_presenter.h"
#include "present/window_texts.h"
#include "ui/column_text_widths.h"
#include "ui/dialog_units.h"
#include "ui/file_drop.h"
#include "ui/nif_list_model.h"
#include "ui/text_convert.h"

namespace {

// The check boxes of the form template, in the presentation's order of its boxes.
struct c_checkBoxTemplate {
    int control;
    // Left edge in dialog units; the row follows from the entry's index.
    int x;
};

// The index in this table is also the index in checkBoxes and in the presenter's check box calls.
// PlaceFromTemplate puts the first three in the left column and the rest in the right, so
// reordering changes both place and meaning.
constexpr std::array<c_checkBoxTemplate, c_listPresenter::kCheckBoxCount> c_checkBoxTemplates = {{
    {CmainView::ctlTexture, 9},
    {CmainView::ctlNormalMap, 9},
    {CmainView::ctlGlowMap, 9},
    {CmainView::ctlNifName, 76},
    {CmainView::ctlTextures, 76},
    {CmainView::ctlMeshes, 76},
}};

// A negative distance moves the widget up.
void MoveDown(QWidget* widget, int d)
{
    widget->move(widget->x(), widget->y() + d);
}

}  // namespace

CmainView::CmainView(QWidget* parent) : QWidget(parent)
{
    CreateControls();
}

CmainView::~CmainView() = default;

void CmainView::CreateControls()
{
    filterBox = new QLineEdit(this);
    filterBox->setObjectName(QStringLiteral("nifFilter"));
    filterBox->setClearButtonEnabled(true);
    countLabel = new QLabel(this);
    countLabel->setObjectName(QStringLiteral("nifCount"));
    countLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Clear of the window's edge, which would otherwise touch the last letter.
    countLabel->setContentsMargins(0, 0, 4, 0);
    nifList = new QTableView(this);
    nifList->setObjectName(QStringLiteral("nifList"));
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

    // Without the focus the selection shows paler, but it shows: the inspector and Delete act
    // on it wherever the focus is.
    QPalette palette = nifList->palette();
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    // One part highlight to two parts background: a highlight of 0, 120, 215 on white gives 170,
    // 210, 241.
    const QColor pale((highlight.red() + 2 * base.red()) / 3, (highlight.green() + 2 * base.green()) / 3,
                      (highlight.blue() + 2 * base.blue()) / 3);
    palette.setColor(QPalette::Inactive, QPalette::Highlight, pale);
    // The pale background needs the ordinary text colour, as the highlighted one is chosen for the
    // full highlight.
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, palette.color(QPalette::Active, QPalette::Text));
    nifList->setPalette(palette);

    optionGroup = new QGroupBox(this);
    groupingGroup = new QGroupBox(this);
    for (QCheckBox*& box : checkBoxes) {
        box = new QCheckBox(this);
    }
    extractButton = new QPushButton(this);
    // The groups lie under the check boxes, as in the form template.
    optionGroup->lower();
    groupingGroup->lower();
    setTabOrder(filterBox, nifList);
    setMinimumSize(0, 0);
}

void CmainView::Attach(c_mainPresenter& mainPresenter)
{
    presenter = &mainPresenter;
    c_listPresenter& list = presenter->List();
    model = std::make_unique<c_nifListModel>(list);
    nifList->setModel(model.get());
    // Must exist before the first resize event is handled, since FitColumns reads the widths.
    textWidths = std::make_unique<c_columnTextWidths>(list.List(), nifList->font());
    connect(filterBox, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!settingFilter) {
            presenter->List().SetFilter(CoreText(text));
        }
    });
    connect(nifList->horizontalHeader(), &QHeaderView::sectionClicked, this, &CmainView::SortByColumn);
    // Connected after setModel, because setting a model gives the view a new selection model.
    connect(nifList->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CmainView::SyncSelection);
    for (std::size_t i = 0; i < checkBoxes.size(); ++i) {
        // The clicked signal comes from the user alone. OptionsChanged uses setChecked, which does
        // not emit it, so no echo reaches the presenter.
        connect(checkBoxes[i], &QCheckBox::clicked, this,
                [this, i](bool checked) { presenter->List().CheckBoxClicked(static_cast<int>(i), checked); });
    }
    connect(extractButton, &QPushButton::clicked, this, [this] { presenter->ExtractClicked(); });
    auto* drop = new c_fileDrop(*nifList->viewport(),
                                [this](const std::vector<std::string>& paths) { return presenter->AcceptsDrop(paths); });
    connect(drop, &c_fileDrop::dropped, this, &CmainView::filesDropped);
    OptionsChanged();
    Relabel();
    PlaceFromTemplate();
    // Columns "Nif Name" and "Pfad" start at 100 and 300 pixels.
    nifList->horizontalHeader()->resizeSection(0, 100);
    nifList->horizontalHeader()->resizeSection(1, 300);
}

c_nifList& CmainView::List()
{
    return presenter->List().List();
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
        // Check boxes are found through the template table; an unknown identifier gives null.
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
    // Extra width of a check box over the template's; each of the two columns grows by this much.
    const int widen = checkWidth - checkRect.width();
    const int pitch = std::max(DialogRect(*this, 0, 0, 0, 10).height(), checkHeight);
    // Extra height of three rows. If 10 units make 20 pixels and 30 make 60, a box 23 pixels high
    // gives a pitch of 23 and a deepen of 69 - 60 = 9.
    const int deepen = 3 * pitch - DialogRect(*this, 0, 0, 0, 30).height();

    // The filter row sits above the list, which keeps the template's bottom edge.
    const int listTop = filterBox->sizeHint().height() + 3;
    nifList->setGeometry(DialogRect(*this, 0, 0, 207, 81).adjusted(0, listTop, 0, 0));
    const QRect option = DialogRect(*this, 4, 112, 64, 43);
    optionGroup->setGeometry(option.adjusted(0, 0, widen, deepen));
    const QRect grouping = DialogRect(*this, 71, 112, 64, 43);
    // The left edge moves past the widened option group, and the right edge moves twice as far, so
    // this group grows by widen as well. With widen 12 they move 12 and 24.
    groupingGroup->setGeometry(grouping.adjusted(widen, 0, 2 * widen, deepen));
    for (std::size_t i = 0; i < c_checkBoxTemplates.size(); ++i) {
        const c_checkBoxTemplate& t = c_checkBoxTemplates[i];
        const QRect r = DialogRect(*this, t.x, 122, 52, 8);
        // Entry 4, for example, lands in row 1 of the right column.
        const int row = static_cast<int>(i % 3);
        const int x = r.x() + (i < 3 ? 0 : widen);
        checkBoxes[i]->setGeometry(x, r.y() + row * pitch, checkWidth, checkHeight);
    }
    QRect button = DialogRect(*this, 138, 141, 60, 14);
    button.setWidth(std::max(button.width(), extractButton->sizeHint().width()));
    button.setHeight(std::max(button.height(), extractButton->sizeHint().height()));
    // Lines the button's bottom up with the groups'. QRect::bottom() is the last pixel inside,
    // hence the 1: a group at 200 with height 80 has bottom 279, so a button 25 high goes to 280 -
    // 25 = 255.
    button.moveTo(button.x() + 2 * widen, optionGroup->geometry().bottom() + 1 - button.height());
    extractButton->setGeometry(button);
    resize(DialogRect(*this, 0, 0, 271, 176).size() + QSize(2 * widen, deepen));
}

void CmainView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutForm(event->size().width(), event->size().height());
}

// Has to agree with LayoutForm: the width is the least at which the button still fits beside the
// groups, and the height stacks the filter row, a list of four rows, the gap of 3 and the groups.
QSize CmainView::minimumSizeHint() const
{
    constexpr int kListRows = 4;
    const int width = groupingGroup->x() + groupingGroup->width() + 5 + extractButton->width();
    const int listHeight = nifList->horizontalHeader()->sizeHint().height() +
                           kListRows * nifList->verticalHeader()->defaultSectionSize() +
                           nifList->horizontalScrollBar()->sizeHint().height() + 2 * nifList->frameWidth();
    return {width, nifList->y() + listHeight + 3 + optionGroup->height()};
}

void CmainView::LayoutForm(int cx, int cy)
{
    // The shift is measured from where the option group is now, so the layout can be repeated from
    // any earlier size. With cy 400 and a group at 300 with height 80, everything below the list
    // moves by 20.
    const int d = cy - (optionGroup->y() + optionGroup->height());
    MoveDown(optionGroup, d);
    // Read after the group has moved: in that example the group is at 320 and the list ends at
    // 317.
    const int listBottom = optionGroup->y() - 3;
    for (QCheckBox* box : checkBoxes) {
        MoveDown(box, d);
    }
    MoveDown(groupingGroup, d);
    const int groupingRight = groupingGroup->x() + groupingGroup->width();
    // Clamped to 0, as a very small form would give negative sizes.
    nifList->setGeometry(nifList->x(), nifList->y(), std::max(0, cx - nifList->x()), std::max(0, listBottom - nifList->y()));
    MoveDown(extractButton, d);
    // The button goes to the right edge if a gap of 5 to the groups remains. With the groups
    // ending at 300 and a button 80 wide, that holds from 385 on; in a narrower form it keeps its
    // last x instead of sliding over the groups.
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
    // The count takes the width its text needs and the filter box the rest less a gap of 6: in 400
    // pixels, a count of 60 sits at 340 and the box is 334 wide.
    countLabel->setGeometry(std::max(0, cx - countWidth), 0, countWidth, height);
    filterBox->setGeometry(0, 0, std::max(0, cx - countWidth - 6), height);
}

void CmainView::FitColumns()
{
    // A cell needs its text's width, the item's focus frame margins on both sides and
    // the grid line.
    const int margins = 2 * (nifList->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, nifList) + 1) + 1;
    QHeaderView* header = nifList->horizontalHeader();
    for (const int column : {0, 1}) {
        // Neither the header's own text nor the widest cell may be cut off.
        header->resizeSection(column, std::max(header->sectionSizeHint(column), textWidths->Widest(column) + margins));
    }
    // The viewport learns its new width only once the list is shown; the room is known before.
    QScrollBar* vertical = nifList->verticalScrollBar();
    // The maximum viewport size ignores scroll bars, so the vertical one is taken off when there
    // are rows to scroll to.
    const int room = nifList->maximumViewportSize().width() - (vertical->maximum() > 0 ? vertical->sizeHint().width() : 0);
    const int toEdge = room - header->sectionSize(0);
    // The second column is stretched to the edge but not shrunk. With a room of 600 and a first
    // column of 150, a width of 320 becomes 450, while 700 stays and the list scrolls sideways.
    if (header->sectionSize(1) < toEdge) {
        header->resizeSection(1, toEdge);
    }
}

void CmainView::SortByColumn(int column)
{
    presenter->List().SortByColumn(column);
}

void CmainView::DeleteSelectedRows()
{
    presenter->List().DeleteSelectedRows();
}

void CmainView::DeleteAllRows()
{
    presenter->List().DeleteAllRows();
}

void CmainView::SelectAllRows()
{
    presenter->List().SelectAllRows();
}

void CmainView::Relabel()
{
    filterBox->setPlaceholderText(QtText(WindowText(c_text::filterPlaceholder)));
    optionGroup->setTitle(QtText(WindowText(c_text::optionGroup)));
    groupingGroup->setTitle(QtText(WindowText(c_text::groupingGroup)));
    for (std::size_t i = 0; i < checkBoxes.size(); ++i) {
        checkBoxes[i]->setText(QtText(presenter->List().CheckBoxText(static_cast<int>(i))));
    }
    extractButton->setText(QtText(WindowText(c_text::extractButton)));
    model->RelabelHeader();
}

void CmainView::RowsReset()
{
    // Resetting the model also clears Qt's selection, so it is rebuilt last, when the model's rows
    // match the presenter's again.
    model->Reset();
    textWidths->Rebuilt();
    RestoreSelection();
}

void CmainView::RowAdded(bool shown)
{
    // The widths are kept for the whole list, so a row that is not shown counts too; the model
    // hears only of shown rows.
    textWidths->Added(0, 0);
    if (shown) {
        model->InsertedTop();
    }
}

void CmainView::SelectionChanged()
{
    RestoreSelection();
}

void CmainView::HeaderChanged()
{
    model->RelabelHeader();
    QHeaderView* header = nifList->horizontalHeader();
    const int column = presenter->List().SortColumn();
    // A negative column means the list is not sorted by any column, so no arrow is drawn.
    if (column < 0) {
        header->setSortIndicatorShown(false);
        return;
    }
    // Qt draws the sort-down arrow for ascending order, the sort-up arrow for descending.
    header->setSortIndicator(column, presenter->List().SortAscending() ? Qt::AscendingOrder : Qt::DescendingOrder);
    header->setSortIndicatorShown(true);
}

void CmainView::CountChanged()
{
    countLabel->setText(QtText(presenter->List().CountText()));
    // A new count may need a different width, so the row is laid out again at the present form
    // width.
    PlaceFilterRow(width());
}

void CmainView::FocusList()
{
    nifList->setFocus();
}

void CmainView::ScrollToRow(int shownRow)
{
    // After a reset the view would lay its rows out only at the next chance, and scrolling
    // needs them laid out.
    nifList->doItemsLayout();
    nifList->scrollTo(model->index(shownRow, 0), QAbstractItemView::PositionAtCenter);
}

void CmainView::OptionsChanged()
{
    for (std::size_t i = 0; i < checkBoxes.size(); ++i) {
        checkBoxes[i]->setChecked(presenter->List().CheckBoxChecked(static_cast<int>(i)));
    }
}

void CmainView::SetFilterText(const std::string& text)
{
    // Not blocked: the box's own clear button follows its text through the same signal.
    settingFilter = true;
    filterBox->setText(QtText(text));
    // The text signal is delivered within setText, so the flag can be cleared straight away.
    settingFilter = false;
}

void CmainView::SyncSelection(const QItemSelection& selected, const QItemSelection& deselected)
{
    if (restoring) {
        return;
    }
    const auto ranges = [](const QItemSelection& selection) {
        std::vector<c_listPresenter::c_rowRange> rows;
        for (const QItemSelectionRange& range : selection) {
            // Both ends are inclusive, so rows 2 to 5 become {2, 5}. Columns are dropped because
            // the list selects whole rows.
            rows.push_back({range.top(), range.bottom()});
        }
        return rows;
    };
    // Qt reports just the changes, and these are passed on as such, the deselected ranges first.
    presenter->List().ChangeSelection(ranges(deselected), ranges(selected));
}

void CmainView::RestoreSelection()
{
    // Qt's selection is rebuilt from the presentation's marks in runs of neighbouring rows.
    QItemSelection selection;
    const c_listPresenter& list = presenter->List();
    const int rows = list.ShownRowCount();
    const int lastColumn = model->columnCount() - 1;
    // Marked rows 1, 2 and 5 become two ranges, 1 to 2 and 5 to 5. The inner loop moves row past
    // the run, so the range ends at row - 1.
    for (int row = 0; row < rows;) {
        if (!list.IsShownSelected(row)) {
            ++row;
            continue;
        }
        const int first = row;
        while (row < rows && list.IsShownSelected(row)) {
            ++row;
        }
        selection.select(model->index(first, 0), model->index(row - 1, lastColumn));
    }
    // Selecting emits selectionChanged at once; the flag makes SyncSelection ignore it, as the
    // marks already come from the presenter. With no marked rows the empty selection simply clears
    // the view's.
    restoring = true;
    nifList->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    restoring = false;
}
