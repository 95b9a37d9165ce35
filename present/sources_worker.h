#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "browse/dds_thumbnail.h"
#include "extract/extract_request.h"

class c_archiveDirectories;

// Where Extract would take the files of one NIF list entry from.
struct c_inspection {
    std::string entry;
    std::vector<c_textureSource> sources;  // in the order of the lookups
    std::string unreadable;                // why the NIF cannot be read; empty when it could
};

// A thumbnail, or why there is none.
struct c_preview {
    std::optional<c_thumbnail> image;
    std::string reason;
};

// The thumbnail cache's key of a found file: the archive or loose file, and the record.
std::string SourceKey(const c_textureSource& source);

// Does the texture inspector's work on a thread of its own, one job after the other: the
// extraction's dry run for one entry, then the thumbnails of the files it found. A job
// whose ticket is no longer the newest stops at its next step, so that a newer selection
// wins. Archive directories are read once and kept until a job of another generation comes.
// Results go to the callbacks on the worker's thread.
class c_inspectorWorker {
public:
    using c_inspected = std::function<void(std::uint64_t generation, c_inspection inspection)>;
    using c_decoded = std::function<void(std::uint64_t generation, std::string key, c_preview preview)>;

    c_inspectorWorker(c_inspected inspected, c_decoded decoded);
    // Stops the job under way at its next step and waits for the thread.
    ~c_inspectorWorker();
    c_inspectorWorker(const c_inspectorWorker&) = delete;
    c_inspectorWorker& operator=(const c_inspectorWorker&) = delete;

    // A new ticket; jobs queued with older ones are dropped or stop.
    std::uint64_t NewTicket() { return ++newest; }
    std::uint64_t Ticket() const { return newest.load(); }
    void Inspect(std::uint64_t ticket, std::uint64_t generation, c_extractRequest request);
    void Decode(std::uint64_t ticket, std::uint64_t generation, std::vector<c_textureSource> sources, std::int16_t language);

private:
    void Run();
    bool Stale(std::uint64_t ticket) const { return newest.load() != ticket; }
    c_archiveDirectories& Directories(std::uint64_t generation);
    void DoInspect(std::uint64_t ticket, std::uint64_t generation, const c_extractRequest& request);
    void DoDecode(std::uint64_t ticket, std::uint64_t generation, const std::vector<c_textureSource>& sources,
                  std::int16_t language);

    c_inspected inspected;
    c_decoded decoded;
    std::atomic<std::uint64_t> newest{0};
    std::uint64_t directoriesGeneration = 0;
    std::unique_ptr<c_archiveDirectories> directories;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    bool stopping = false;
    std::thread thread;
};
