#pragma once

#include <QAbstractTableModel>

class c_listPresenter;

// The NIF list as Qt's views see it: reads the shown rows' texts from the presentation on
// demand, so that tens of thousands of rows cost nothing until shown.
class c_nifListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit c_nifListModel(const c_listPresenter& presenter, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The shown rows changed wholesale, or one came on top.
    void Reset();
    void InsertedTop();
    void RelabelHeader();

private:
    const c_listPresenter& list;
};
