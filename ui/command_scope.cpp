/*
 * Counts nested commands and, when the outermost ends, posts any held-back close to the event loop
 * rather than closing inside the destructor.
 */
#include "ui/command_scope.h"

int c_commandScope::depth = 0;
QPointer<QWidget> c_commandScope::pendingClose;

c_commandScope::c_commandScope()
{
    ++depth;
}

c_commandScope::~c_commandScope()
{
    --depth;
    if (depth == 0 && pendingClose) {
        QWidget* window = pendingClose;
        pendingClose = nullptr;
        QMetaObject::invokeMethod(window, [window] { window->close(); }, Qt::QueuedConnection);
    }
}
