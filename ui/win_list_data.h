#pragma once

#include <QDialog>

class QListWidget;

// The sub folders of the working Data folder; Enter or a double-click opens one in the
// file manager and leaves the dialog open.
class c_winListData final : public QDialog {
    Q_OBJECT
public:
    explicit c_winListData(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ListSubFolders();
    void OpenSelected();

    QListWidget* list;
};
