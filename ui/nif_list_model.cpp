#include "ui/nif_list_model.h"

#include "app/app_state.h"
#include "ui/text_convert.h"

c_nifListModel::c_nifListModel(c_nifList& nifList, QObject* parent) : QAbstractTableModel(parent), list(nifList)
{
    list.SetObserver(this);
}

c_nifListModel::~c_nifListModel()
{
    list.SetObserver(nullptr);
}

int c_nifListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : list.RowCount();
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
    return FromCoreText(list.Text(index.row(), index.column()));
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

void c_nifListModel::BeginInsertTop()
{
    beginInsertRows(QModelIndex(), 0, 0);
}

void c_nifListModel::EndInsertTop()
{
    endInsertRows();
}

void c_nifListModel::BeginReset()
{
    beginResetModel();
}

void c_nifListModel::EndReset()
{
    endResetModel();
}
