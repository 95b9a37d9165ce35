#pragma once

#include <QObject>
#include <vector>

#include "present/ports.h"

class QEventLoop;

// Runs tasks on the Qt window's thread: queued to a context object, so that tasks for a
// window that has gone are dropped with it.
class c_qtWindowThread final : public c_windowThreadPort {
public:
    explicit c_qtWindowThread(QObject& context) : target(context) {}

    void Post(std::function<void()> task) override;
    void RunEventsUntil(const std::function<bool()>& finished, const std::function<void()>& tick) override;
    void ProcessPaints() override;

private:
    struct c_waiting {
        QEventLoop* loop;
        const std::function<bool()>* finished;
    };
    // Ends the innermost waiting loop once its work has finished.
    void QuitIfFinished();

    QObject& target;
    std::vector<c_waiting> waiting;
};
