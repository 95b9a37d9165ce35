/*
 * Lets Qt's table views show the presenter's list in two columns. No row is kept here: the queries
 * go to the presenter, so views learn of a change only through the notifying methods at the end.
 */
#include "ui/nif_list_model.h"

#include "present/list_presenter.h"
#include "ui/text_convert.h"

c_nifListModel::c_nifListModel(const c_listPresenter& presenter, QObject* parent) : QAbstractTableModel(parent), list(presenter) {}

int c_nifListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : list.ShownRowCount();
}

int c_nifListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant c_nifListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid()) {
        return {};
    }
    return QtText(list.CellText(index.row(), index.column()));
}

QVariant c_nifListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    return QtText(list.HeaderText(section));
}

void c_nifListModel::Reset()
{
    // The rows live in the presenter, so there is nothing to do in between. Qt's selection models
    // drop their selection on a reset; whoever wants it kept must set it again.
    beginResetModel();
    endResetModel();
}

void c_nifListModel::InsertedTop()
{
    // First and last are both 0, which announces exactly one row; the indexes views hold move down
    // by one.
    beginInsertRows(QModelIndex(), 0, 0);
    endInsertRows();
}

void c_nifListModel::RelabelHeader()
{
    emit headerDataChanged(Qt::Horizontal, 0, 1);
}
