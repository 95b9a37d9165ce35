#include "win/window_thread.h"

#include <utility>

void c_windowThread::Attach(HWND window)
{
    const std::lock_guard<std::mutex> lock(mutex);
    target = window;
    if (!tasks.empty()) {
        wakePosted = PostMessageW(target, kRunTasks, 0, 0) != FALSE;
    }
}

void c_windowThread::Detach()
{
    const std::lock_guard<std::mutex> lock(mutex);
    target = nullptr;
    tasks.clear();
}

void c_windowThread::Post(std::function<void()> task)
{
    const std::lock_guard<std::mutex> lock(mutex);
    tasks.push_back(std::move(task));
    // One wake-up message stands for every task queued until the queue is run.
    if (target != nullptr && !wakePosted) {
        wakePosted = PostMessageW(target, kRunTasks, 0, 0) != FALSE;
    }
}

void c_windowThread::RunTasks()
{
    std::deque<std::function<void()>> due;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        due.swap(tasks);
        wakePosted = false;
    }
    for (std::function<void()>& task : due) {
        task();
    }
}

void c_windowThread::Dispatch(MSG& message)
{
    if (preTranslate && preTranslate(message)) {
        return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

int c_windowThread::Run()
{
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        Dispatch(message);
    }
    return static_cast<int>(message.wParam);
}

void c_windowThread::RunEventsUntil(const std::function<bool()>& finished, const std::function<void()>& tick)
{
    // A timer of the thread, not of a window, so that it reaches this loop whatever the
    // window does meanwhile.
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, nullptr);
    while (!finished()) {
        MSG message{};
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            // The quit is left for the main loop.
            if (got == 0) {
                PostQuitMessage(static_cast<int>(message.wParam));
            }
            break;
        }
        if (message.message == WM_TIMER && message.hwnd == nullptr && message.wParam == timer) {
            tick();
            continue;
        }
        if (heldBack && heldBack(message)) {
            continue;
        }
        Dispatch(message);
    }
    KillTimer(nullptr, timer);
}

void c_windowThread::ProcessPaints()
{
    // Only WM_PAINT is taken from the queue: input and posted tasks wait for the loop. The
    // bound keeps a window that never validates itself from holding the caller here.
    constexpr int kMostPaints = 64;
    if (beforePaints) {
        beforePaints();
    }
    MSG message{};
    for (int i = 0; i < kMostPaints && PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE) != FALSE; ++i) {
        DispatchMessageW(&message);
    }
}
