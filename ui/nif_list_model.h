#pragma once

#include <QAbstractTableModel>

#include "browse/nif_list.h"
#include "ui/row_filter.h"

// The NIF list as Qt's views see it: follows the core list through its observer and
// reads texts on demand, so that tens of thousands of rows cost nothing until shown. A
// filter text hides the rows that do not contain it; they stay in the core list.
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
    // Shows only the rows whose name or path contains the text, ignoring case; an empty
    // text shows all. The model is reset.
    void SetFilter(const QString& text);
    bool Filtering() const { return filter.Active(); }
    // The core list's row of a shown row.
    int ListRow(int shownRow) const { return filter.Active() ? filter.ListRow(shownRow) : shownRow; }

signals:
    // A row was added on top of the core list, shown or not.
    void topRowAdded();

private:
    void BeginInsertTop() override;
    void EndInsertTop() override;
    void BeginReset() override;
    void EndReset() override;

    c_nifList& list;
    c_rowFilter filter;
};
