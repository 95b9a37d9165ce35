#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <utility>

#include "present/ports.h"

// The window's thread for tests: the test's own thread is the window's. Posted tasks wait in
// a queue until the test lets them run, or until long work runs the window's events.
class c_fakeWindowThread final : public c_windowThreadPort {
public:
    // How often the window looks at long work, as a window's timer does.
    static constexpr std::chrono::milliseconds kTick{100};

    ~c_fakeWindowThread() override = default;

    void Post(std::function<void()> task) override
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            tasks.push_back(std::move(task));
        }
        posted.notify_all();
    }

    // Ticks once before each posted task it runs, and when no task came for a tick: work
    // that posts a task and waits for it knows that the window has looked at its progress.
    void RunEventsUntil(const std::function<bool()>& finished, const std::function<void()>& tick) override
    {
        while (!finished()) {
            std::function<void()> task = Take(kTick);
            tick();
            if (task) {
                task();
            }
        }
    }

    // Nothing is painted.
    void ProcessPaints() override {}

    // Runs the tasks posted so far, and those that they post, until none is left; returns
    // how many ran.
    int RunPending()
    {
        int ran = 0;
        while (std::function<void()> task = Take(std::chrono::milliseconds(0))) {
            task();
            ++ran;
        }
        return ran;
    }

    // Runs posted tasks as they come until done() holds, as a window idles between events.
    // False when nothing made it hold for a long while: the test fails instead of hanging.
    bool RunUntil(const std::function<bool()>& done, std::chrono::seconds patience = std::chrono::seconds(60))
    {
        const auto giveUp = std::chrono::steady_clock::now() + patience;
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) {
                return false;
            }
            if (std::function<void()> task = Take(kTick)) {
                task();
            }
        }
        return true;
    }

    // Waits until a task was posted, without running it. False when none came for a while.
    bool WaitForPost(std::chrono::seconds patience = std::chrono::seconds(60))
    {
        std::unique_lock<std::mutex> lock(mutex);
        return posted.wait_for(lock, patience, [this] { return !tasks.empty(); });
    }

    int Pending()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return static_cast<int>(tasks.size());
    }

    // A window that is gone drops what was posted to it.
    void DropPending()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        tasks.clear();
    }

private:
    std::function<void()> Take(std::chrono::milliseconds wait)
    {
        std::unique_lock<std::mutex> lock(mutex);
        posted.wait_for(lock, wait, [this] { return !tasks.empty(); });
        if (tasks.empty()) {
            return {};
        }
        std::function<void()> task = std::move(tasks.front());
        tasks.pop_front();
        return task;
    }

    std::mutex mutex;
    std::condition_variable posted;
    std::deque<std::function<void()>> tasks;
};
