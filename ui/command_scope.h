#pragma once

#include <QPointer>
#include <QWidget>

// Marks a command (or start-up) at work. The window system lets repaints and posted
// events through while a command runs; a close request that arrives then is held back
// and carried out when the outermost command has ended.
class c_commandScope {
public:
    c_commandScope();
    ~c_commandScope();
    c_commandScope(const c_commandScope&) = delete;
    c_commandScope& operator=(const c_commandScope&) = delete;

    static bool Running() { return depth > 0; }
    // The window closes once no command runs any more.
    static void CloseWhenDone(QWidget* window) { pendingClose = window; }

private:
    static int depth;
    static QPointer<QWidget> pendingClose;
};
