/*
 * Queues tasks to the window's thread and runs nested event loops that wait for work to finish.
 * Each wait pushes its loop and its finished test on a stack; a posted task or the 100 ms timer
 * then checks the innermost one and quits its loop.
 */
#include "ui/qt_window_thread.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

void c_qtWindowThread::Post(std::function<void()> task)
{
    QMetaObject::invokeMethod(
        &target,
        [this, task = std::move(task)] {
            task();
            QuitIfFinished();
        },
        Qt::QueuedConnection);
}

void c_qtWindowThread::QuitIfFinished()
{
    // An outer wait whose work finishes first ends only after the inner one has returned.
    if (!waiting.empty() && (*waiting.back().finished)()) {
        waiting.back().loop->quit();
    }
}

void c_qtWindowThread::RunEventsUntil(const std::function<bool()>& finished, const std::function<void()>& tick)
{
    QEventLoop loop;
    QTimer timer;
    timer.setInterval(100);
    QObject::connect(&timer, &QTimer::timeout, &loop, [this, &tick] {
        tick();
        QuitIfFinished();
    });
    waiting.push_back({&loop, &finished});
    timer.start();
    // Work that has already finished skips the loop, which would otherwise run until the next task
    // or tick.
    if (!finished()) {
        loop.exec();
    }
    timer.stop();
    waiting.pop_back();
}

void c_qtWindowThread::ProcessPaints()
{
    // Repaints and other posted work go through; keys and clicks wait until the running
    // command has ended.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
