#include "ui/nif_list_model.h"

#include "app/app_state.h"
#include "ui/text_convert.h"

c_nifListModel::c_nifListModel(c_nifList& nifList, QObject* parent)
    : QAbstractTableModel(parent), list(nifList), filter(nifList)
{
    list.SetObserver(this);
}

c_nifListModel::~c_nifListModel()
{
    list.SetObserver(nullptr);
}

int c_nifListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid()) {
        return 0;
    }
    return filter.Active() ? filter.ShownCount() : list.RowCount();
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
    return FromCoreText(list.Text(ListRow(index.row()), index.column()));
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
    return section == 0 ? QStringLiteral("Nif Name") : QString::fromUtf8(Lang("Pfad", "Path"));
}

void c_nifListModel::RelabelHeader()
{
    emit headerDataChanged(Qt::Horizontal, 0, 1);
}

void c_nifListModel::SetFilter(const QString& text)
{
    beginResetModel();
    filter.SetText(text);
    endResetModel();
}

void c_nifListModel::BeginInsertTop()
{
    // A filtered view learns whether it shows the row once the row is there.
    if (!filter.Active()) {
        beginInsertRows(QModelIndex(), 0, 0);
    }
}

void c_nifListModel::EndInsertTop()
{
    const bool shown = filter.TakeTop();
    if (!filter.Active()) {
        endInsertRows();
    } else if (shown) {
        beginInsertRows(QModelIndex(), 0, 0);
        filter.ShowTop();
        endInsertRows();
    }
    emit topRowAdded();
}

void c_nifListModel::BeginReset()
{
    beginResetModel();
}

void c_nifListModel::EndReset()
{
    filter.Rebuild();
    endResetModel();
}
