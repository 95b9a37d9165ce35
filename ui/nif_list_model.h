#pragma once

#include <QAbstractTableModel>

#include "browse/nif_list.h"

// The NIF list as Qt's views see it: follows the core list through its observer and
// reads texts on demand, so that tens of thousands of rows cost nothing until shown.
class c_nifListModel final : public QAbstractTableModel, private c_nifListObserver {
    Q_OBJECT
public:
    explicit c_nifListModel(c_nifList& nifList, QObject* parent = nullptr);
    ~c_nifListModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Header texts follow the language.
    void RelabelHeader();

private:
    void BeginInsertTop() override;
    void EndInsertTop() override;
    void BeginReset() override;
    void EndReset() override;

    c_nifList& list;
};
