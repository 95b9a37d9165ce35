/*
 * Runs Qt's event loop between CmainApp's start-up and shutdown, and exits with 0 when start-up
 * declines.
 */
#include <QApplication>

#include "ui/main_app.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("quillmere"));
    CmainApp program;
    if (!program.InitInstance()) {
        return 0;
    }
    return program.ExitInstance(QApplication::exec());
}
