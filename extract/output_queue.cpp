/*
 * Turns each file to be written into work for a thread pool and gives the caller a result that the
 * worker fills in later. Paths, spellings and order numbers are settled on the calling thread, so
 * they follow the order of the calls however the workers are scheduled. Small pieces of work
 * gather in a pending list and reach the pool in batches. That list has no lock, so one thread
 * must make the calls, and results are complete only after Finish.
 */
#include "extract/output_queue.h"

#include <cstring>
#include <functional>

namespace {

std::shared_ptr<c_outputResult> NewResult(std::string source)
{
    auto result = std::make_shared<c_outputResult>();
    result->source = std::move(source);
    return result;
}

}  // namespace

// Files handed to the workers as one task: a hand-over locks and may wake a thread, which
// for a small file costs more than writing it.
constexpr std::size_t kFilesPerHandOver = 16;
// Queued tasks: enough to keep the workers busy, few enough that a cancelled run is done with
// what it had handed out soon.
constexpr std::size_t kQueuedHandOvers = 8;

c_outputQueue::c_outputQueue(unsigned threads) : pool(threads, kQueuedHandOvers) {}

// The pool is the last member and so is destroyed first. The order and the folders that the
// tickets point to therefore outlive the tasks still running.
c_outputQueue::~c_outputQueue()
{
    // The pool, gone next, waits for what it was given.
    HandPending();
}

void c_outputQueue::Hand(std::function<void()> work)
{
    pending.push_back(std::move(work));
    if (pending.size() >= kFilesPerHandOver) {
        HandPending();
    }
}

void c_outputQueue::HandPending()
{
    if (pending.empty()) {
        return;
    }
    pool.Submit([work = std::move(pending)] {
        for (const std::function<void()>& step : work) {
            step();
        }
    });
    // A moved-from vector is valid but its contents are unspecified, so it is emptied before it
    // collects again.
    pending.clear();
}

// Must run on the calling thread, since Resolve and order.Next() depend on the order of the calls.
// A refused name is placed as well, so that WriteAt reports it in its position among the
// destinations.
c_outputQueue::c_placedWrites c_outputQueue::Place(const std::vector<c_destination>& destinations)
{
    c_placedWrites writes;
    writes.reserve(destinations.size());
    for (const c_destination& destination : destinations) {
        c_pathBelow below = PathBelow(destination.root, destination.name);
        spellings.Resolve(destination.root, below);
        writes.push_back({destination.root, std::move(below), {&order, order.Next(), &folders}});
    }
    return writes;
}

void c_outputQueue::WriteAll(c_outputResult& result, const c_placedWrites& writes, const std::string& bytes)
{
    for (const c_placedWrite& write : writes) {
        result.written.push_back(WriteAt(write.root, write.below, bytes, write.ticket));
    }
}

std::shared_ptr<const c_outputResult> c_outputQueue::Entry(std::string source, c_storedEntry entry,
                                                           std::vector<c_destination> destinations)
{
    std::vector<c_entryOutput> entries;
    entries.push_back({std::move(source), std::move(entry), std::move(destinations)});
    std::vector<std::shared_ptr<const c_outputResult>> results;
    // DecodeAndWrite fills results before it returns the work, so front() is there even though
    // nothing may have been written yet.
    Hand(DecodeAndWrite(std::move(entries), results));
    return results.front();
}

std::vector<std::shared_ptr<const c_outputResult>> c_outputQueue::Entries(std::vector<c_entryOutput> entries)
{
    std::vector<std::shared_ptr<const c_outputResult>> results;
    std::function<void()> work = DecodeAndWrite(std::move(entries), results);
    // What was collected earlier goes to the pool first; the entries then follow as one task of
    // their own, whatever their number.
    HandPending();
    pool.Submit(std::move(work));
    return results;
}

std::function<void()> c_outputQueue::DecodeAndWrite(std::vector<c_entryOutput> entries,
                                                    std::vector<std::shared_ptr<const c_outputResult>>& results)
{
    struct c_task {
        c_storedEntry entry;
        c_placedWrites writes;
        std::shared_ptr<c_outputResult> result;
    };
    // A std::function may be copied, and through the shared pointer its copies refer to the same
    // tasks. Decoding moves each entry out, so the work can run only once.
    auto tasks = std::make_shared<std::vector<c_task>>();
    tasks->reserve(entries.size());
    results.reserve(entries.size());
    for (c_entryOutput& entry : entries) {
        auto result = NewResult(entry.source);
        results.push_back(result);
        tasks->push_back({std::move(entry.entry), Place(entry.destinations), std::move(result)});
    }
    return [tasks] {
        // Kept from entry to entry: inflating into room already had saves an allocation and
        // the kernel's zeroing of fresh pages for every file.
        thread_local std::string contents;
        for (c_task& task : *tasks) {
            // An entry that cannot be decoded leaves its reason in readProblem and no written
            // items; the loop goes on with the next one.
            if (DecodeEntry(std::move(task.entry), contents, &task.result->readProblem)) {
                WriteAll(*task.result, task.writes, contents);
            }
        }
    };
}

std::shared_ptr<const c_outputResult> c_outputQueue::Bytes(std::string source, std::shared_ptr<const std::string> bytes,
                                                           std::vector<c_destination> destinations)
{
    auto result = NewResult(std::move(source));
    // The captures are evaluated here, not in the worker, so Place still runs in call order.
    // Sharing the bytes keeps them alive until the work is done.
    Hand([result, bytes = std::move(bytes), writes = Place(destinations)] { WriteAll(*result, writes, *bytes); });
    return result;
}

std::shared_ptr<const c_outputResult> c_outputQueue::File(std::string source, std::vector<c_destination> destinations)
{
    auto result = NewResult(std::move(source));
    Hand([result, writes = Place(destinations)] {
        for (const c_placedWrite& write : writes) {
            c_written written = CopyTo(write.root, write.below, result->source, write.ticket);
            // A source that fails ends the loop: the problem is kept once for the source, and this
            // and later destinations get no item. A refused or failed destination is recorded and
            // the next one is still tried.
            if (written.state == c_written::e_state::SourceFailed) {
                result->readProblem = std::strerror(written.error);
                return;
            }
            result->written.push_back(std::move(written));
        }
    });
    return result;
}

void c_outputQueue::Finish()
{
    // Without this, up to 15 files could still sit in the pending list, where Wait would not know
    // of them.
    HandPending();
    pool.Wait();
}
