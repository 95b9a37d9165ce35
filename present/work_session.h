#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

#include "app/progress.h"
#include "present/ports.h"

// What long work running on a thread of its own has told so far: written by the work's
// thread, read by the window's. This is the one object a worker calls.
class c_sharedProgress final : public c_progress {
public:
    void SetTotal(int total) override { workTotal = total; }
    void Step(int done, const std::string& item) override;
    void Status(const std::string& text) override;
    bool CancelRequested() override { return cancel; }

    void Cancel() { cancel = true; }
    int Total() const { return workTotal; }
    int Done() const { return workDone; }
    std::string Item();
    // The status text told since the last call, if any.
    bool TakeStatus(std::string& text);

private:
    std::atomic<int> workTotal{0};
    std::atomic<int> workDone{0};
    std::atomic<bool> cancel{false};
    std::mutex mutex;
    std::string item;
    std::string status;
    bool statusChanged = false;
};

// Long work (Read Nif-File, Extract, Pack) while the window stays alive: the work runs on a
// thread of its own, the window shows how far it got ten times a second and offers to
// cancel, and Run returns once the work has ended. The work's status texts are shown with
// SetStatus, as every other.
class c_workSession {
public:
    c_workSession(c_windowThreadPort& thread, c_framePort& frame) : windowThread(thread), framePort(frame) {}

    // Rethrows what the work threw, once it has ended.
    void Run(const std::function<void(c_progress&)>& work);
    bool Running() const { return running != nullptr; }
    // Asks the running work to stop; it ends as soon as it can.
    void Cancel();

    // The progress part's text: "n of N: name" while the total is known, else what was found
    // so far ("n: name"), or nothing before anything was.
    std::string ProgressText() const;
    // Steps done and in all; a total of 0 is not known yet.
    int Done() const { return shownDone; }
    int Total() const { return shownTotal; }

private:
    void Show(c_sharedProgress& progress);

    c_windowThreadPort& windowThread;
    c_framePort& framePort;
    c_sharedProgress* running = nullptr;
    int shownDone = 0;
    int shownTotal = 0;
    std::string shownItem;
};
