/*
 * Runs lookups and thumbnail decoding one after the other on a single background thread. The
 * window's thread queues closures under the mutex; Run takes them out in order and calls DoInspect
 * or DoDecode, which report through the two callbacks. The atomic ticket is read without the
 * mutex, so a job under way notices a newer selection between its steps.
 */
#include "present/sources_worker.h"

#include <limits>
#include <span>

#include "app/progress.h"
#include "bsa/archive_directories.h"
#include "extract/extract_run.h"
#include "extract/source_bytes.h"

namespace {

// Thumbnails fit in this square.
constexpr int kThumbnailSide = 64;
// The largest texture read for a thumbnail: a 4096 by 4096 uncompressed texture with its mip
// levels fits, and a record that claims more is not inflated.
constexpr std::uint64_t kLargestSource = std::uint64_t{128} << 20;

// The dry run's progress: nobody watches it, and it stops once a newer job has come.
class c_ticketProgress final : public c_progress {
public:
    c_ticketProgress(const std::atomic<std::uint64_t>& newestTicket, std::uint64_t jobTicket)
        : newest(newestTicket), ticket(jobTicket)
    {
    }
    void SetTotal(int) override {}
    void Step(int, const std::string&) override {}
    void Status(const std::string&) override {}
    // The dry run ends early when this turns true, and DoInspect then reports nothing.
    bool CancelRequested() override { return newest.load() != ticket; }

private:
    const std::atomic<std::uint64_t>& newest;
    std::uint64_t ticket;
};

}  // namespace

std::string SourceKey(const c_textureSource& source)
{
    return source.file + '\n' + source.record;
}

// The thread starts in the initializer list and uses the mutex, the queue and the callbacks right
// away, so it must stay the last member declared in the class.
c_inspectorWorker::c_inspectorWorker(c_inspected inspectedCall, c_decoded decodedCall)
    : inspected(std::move(inspectedCall)), decoded(std::move(decodedCall)), thread([this] { Run(); })
{
}

c_inspectorWorker::~c_inspectorWorker()
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
        jobs.clear();
    }
    // Whatever runs stops at its next step.
    newest = std::numeric_limits<std::uint64_t>::max();
    // The flag was set under the mutex, so the thread either sees it before it waits or is woken
    // here; without that the join could hang.
    wake.notify_all();
    thread.join();
}

void c_inspectorWorker::Inspect(std::uint64_t ticket, std::uint64_t generation, c_extractRequest request)
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        // The request must name at least one entry, since DoInspect reads the first one unchecked.
        jobs.push_back([this, ticket, generation, request = std::move(request)] { DoInspect(ticket, generation, request); });
    }
    wake.notify_one();
}

void c_inspectorWorker::Decode(std::uint64_t ticket, std::uint64_t generation, std::vector<c_textureSource> sources,
                               std::int16_t language)
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        jobs.push_back([this, ticket, generation, sources = std::move(sources), language] {
            DoDecode(ticket, generation, sources, language);
        });
    }
    wake.notify_one();
}

void c_inspectorWorker::Run()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock, [this] { return stopping || !jobs.empty(); });
            // Stopping wins over waiting jobs; they are dropped, not finished.
            if (stopping) {
                return;
            }
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        // The lock is released by now, so the window's thread can queue more work while a long job
        // runs.
        job();
    }
}

// Called on the worker's thread only, which is why the directories need no lock. The reference
// holds until a call with another generation replaces them.
c_archiveDirectories& c_inspectorWorker::Directories(std::uint64_t generation)
{
    // Files on disk may have changed since an older generation read them.
    if (!directories || generation != directoriesGeneration) {
        directories = std::make_unique<c_archiveDirectories>();
        directoriesGeneration = generation;
    }
    return *directories;
}

void c_inspectorWorker::DoInspect(std::uint64_t ticket, std::uint64_t generation, const c_extractRequest& request)
{
    if (Stale(ticket)) {
        return;
    }
    c_extractRequest dryRun = request;
    dryRun.directories = &Directories(generation);
    c_ticketProgress progress(newest, ticket);
    c_extractReport report = RunExtraction(dryRun, progress);
    if (report.cancelled) {
        return;
    }
    c_inspection inspection;
    inspection.entry = request.entries.front();
    inspection.sources = std::move(report.sources);
    // The request is for a single entry, so the first reason is the one to show.
    if (!report.unreadableNifs.empty()) {
        inspection.unreadable = report.unreadableNifs.front().second;
    }
    inspected(generation, std::move(inspection));
}

void c_inspectorWorker::DoDecode(std::uint64_t ticket, std::uint64_t generation, const std::vector<c_textureSource>& sources,
                                 std::int16_t language)
{
    for (const c_textureSource& source : sources) {
        if (Stale(ticket)) {
            return;
        }
        const c_sourceBytes read = ReadSourceBytes(source, Directories(generation), kLargestSource, language);
        if (!read.bytes) {
            decoded(generation, SourceKey(source), {std::nullopt, read.reason});
            // One file that cannot be read does not keep the others from their thumbnails.
            continue;
        }
        // The span only views these bytes, so read has to outlive the decoding.
        const auto* data = reinterpret_cast<const std::uint8_t*>(read.bytes->data());
        c_thumbnailResult result = DecodeDdsThumbnail(std::span(data, read.bytes->size()), kThumbnailSide);
        decoded(generation, SourceKey(source), {std::move(result.thumbnail), result.reason});
    }
}
