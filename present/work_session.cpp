/*
 * Runs long work on a second thread while the calling thread goes on handling window events and
 * showing how far the work got. The work reports into a shared progress object; the session copies
 * its numbers and item into fields of its own, from which the progress text is built. Cancelling
 * merely sets a flag that the work has to ask for.
 */
#include "present/work_session.h"

#include <exception>
#include <thread>

#include "app/status.h"
#include "present/display_text.h"
#include "present/window_texts.h"
#include "support/path_separator.h"

void c_sharedProgress::Step(int done, const std::string& stepItem)
{
    workDone = done;
    const std::lock_guard<std::mutex> lock(mutex);
    item = stepItem;
}

void c_sharedProgress::Status(const std::string& text)
{
    const std::lock_guard<std::mutex> lock(mutex);
    status = text;
    statusChanged = true;
}

std::string c_sharedProgress::Item()
{
    const std::lock_guard<std::mutex> lock(mutex);
    return item;
}

bool c_sharedProgress::TakeStatus(std::string& text)
{
    const std::lock_guard<std::mutex> lock(mutex);
    // A flag, not the text, marks news, so an empty status gets through too; of several told
    // between two calls, the last is delivered.
    if (!statusChanged) {
        return false;
    }
    text = status;
    statusChanged = false;
    return true;
}

void c_workSession::Run(const std::function<void(c_progress&)>& work)
{
    c_sharedProgress progress;
    running = &progress;
    shownDone = 0;
    shownTotal = 0;
    shownItem.clear();
    framePort.WorkBegun();
    framePort.SetCursor(c_cursor::busy);
    std::atomic<bool> ended{false};
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work(progress);
        } catch (...) {
            // An exception leaving the thread's function would end the program, so it is carried
            // over to the calling thread.
            failure = std::current_exception();
        }
        ended = true;
        // Wakes the window's loop at once instead of at its next tick.
        windowThread.Post([] {});
    });
    windowThread.RunEventsUntil([&ended] { return ended.load(); }, [this, &progress] { Show(progress); });
    worker.join();
    // Picks up what the work told after the last tick; after the join nothing more can come.
    Show(progress);
    framePort.SetCursor(c_cursor::arrow);
    framePort.WorkEnded();
    // Has to come before the rethrow: progress ends with this call, and Cancel must not reach it
    // afterwards.
    running = nullptr;
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void c_workSession::Cancel()
{
    if (running != nullptr) {
        running->Cancel();
    }
}

void c_workSession::Show(c_sharedProgress& progress)
{
    shownTotal = progress.Total();
    shownDone = progress.Done();
    shownItem = DisplayText(FileNameOf(progress.Item()));
    framePort.ProgressChanged();
    std::string status;
    if (progress.TakeStatus(status)) {
        // Through the window system, as every status text goes, so that it knows what it shows.
        SetStatus(status);
    }
}

std::string c_workSession::ProgressText() const
{
    if (shownTotal > 0) {
        return FormatText(c_text::progressOfTotal, {std::to_string(shownDone), std::to_string(shownTotal), shownItem});
    }
    if (shownDone == 0 && shownItem.empty()) {
        return {};
    }
    return FormatText(c_text::progressFound, {std::to_string(shownDone), shownItem});
}
