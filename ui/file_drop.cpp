/*
 * Filters a widget's drag and drop events and reports accepted drops by a signal. The rule is
 * asked on entering, on each move and again on the drop, so it should be quick and free of side
 * effects.
 */
#include "ui/file_drop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "ui/text_convert.h"

namespace {

std::vector<std::string> LocalPaths(const QMimeData* data)
{
    std::vector<std::string> paths;
    if (data == nullptr) {
        return paths;
    }
    // Links that are not local files are left out, so the rule may be given an empty list.
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) {
            paths.push_back(CoreText(url.toLocalFile()));
        }
    }
    return paths;
}

}  // namespace

c_fileDrop::c_fileDrop(QWidget& target, std::function<bool(const std::vector<std::string>& paths)> accepts)
    : QObject(&target), accepted(std::move(accepts))
{
    target.setAcceptDrops(true);
    target.installEventFilter(this);
}

bool c_fileDrop::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Qt derives the enter and move events from QDropEvent, so one cast serves both.
        auto* drag = static_cast<QDropEvent*>(event);
        if (!accepted(LocalPaths(drag->mimeData()))) {
            drag->ignore();
        } else {
            // Copying is forced so that the source does not remove its files as after a move.
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        }
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // Taken out now, because the drag's data need not outlive this event.
        const std::vector<std::string> paths = LocalPaths(drop->mimeData());
        if (!accepted(paths)) {
            drop->ignore();
            return true;
        }
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        // Reading may ask a question and run long work; the file manager is told the drop
        // went through first, instead of waiting for all of that.
        QMetaObject::invokeMethod(this, [this, paths] { emit dropped(paths); }, Qt::QueuedConnection);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
