#pragma once

#include <QObject>
#include <QStringList>

// Lets a widget take files and folders dragged from the file manager: a drag that carries
// local files is accepted, and a drop hands over their paths once the drop is done.
class c_fileDrop final : public QObject {
    Q_OBJECT
public:
    // Watches the widget's drag and drop events; the widget is made to accept drops.
    explicit c_fileDrop(QWidget& target);

signals:
    void dropped(const QStringList& paths);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
