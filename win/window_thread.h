#pragma once

#include <deque>
#include <functional>
#include <mutex>

#include <windows.h>

#include "present/ports.h"

// The window's thread: its message loops, and the tasks other threads hand to it. A task is
// queued under a lock and the window woken with a private message, which runs the queue.
class c_windowThread final : public c_windowThreadPort {
public:
    // The private message that runs the queued tasks; the main window passes it to RunTasks.
    static constexpr UINT kRunTasks = WM_APP + 1;

    // Tasks go to this window from now on; none before, and none once it has gone (Detach).
    void Attach(HWND window);
    void Detach();
    void RunTasks();

    // The main loop, until WM_QUIT; gives the quit message's exit code.
    int Run();

    void Post(std::function<void()> task) override;
    void RunEventsUntil(const std::function<bool()>& finished, const std::function<void()>& tick) override;
    void ProcessPaints() override;

    // Handles a message before it is dispatched (the main window's keys); true when it did.
    std::function<bool(MSG& message)> preTranslate;
    // While RunEventsUntil waits: whether a message is input that the window does not take now.
    std::function<bool(const MSG& message)> heldBack;
    // Brings what the window shows up to date before pending paints are let through.
    std::function<void()> beforePaints;

private:
    void Dispatch(MSG& message);

    std::mutex mutex;
    std::deque<std::function<void()>> tasks;
    HWND target = nullptr;
    bool wakePosted = false;
};
