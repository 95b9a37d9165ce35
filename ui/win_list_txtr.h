#pragma once

#include <QDialog>

class QListWidget;

// The texture error list: the texts of the last extraction's error list, in order.
class c_winListTxtr final : public QDialog {
    Q_OBJECT
public:
    explicit c_winListTxtr(QWidget* parent = nullptr);

private:
    QListWidget* list;
};
