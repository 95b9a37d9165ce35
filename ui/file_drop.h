#pragma once

#include <QObject>
#include <functional>
#include <string>
#include <vector>

// Lets a widget take files and folders dragged from the file manager: a drag whose local
// files the given rule accepts is taken, and a drop hands over their paths once it is done.
class c_fileDrop final : public QObject {
    Q_OBJECT
public:
    // Watches the widget's drag and drop events; the widget is made to accept drops.
    c_fileDrop(QWidget& target, std::function<bool(const std::vector<std::string>& paths)> accepts);

signals:
    void dropped(const std::vector<std::string>& paths);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool(const std::vector<std::string>& paths)> accepted;
};
