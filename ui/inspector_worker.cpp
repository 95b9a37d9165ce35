#include "ui/inspector_worker.h"

#include <span>

#include "app/progress.h"
#include "browse/dds_thumbnail.h"
#include "bsa/archive_directories.h"
#include "extract/extract_run.h"
#include "extract/source_bytes.h"
#include "ui/text_convert.h"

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
    bool CancelRequested() override { return newest.load() != ticket; }

private:
    const std::atomic<std::uint64_t>& newest;
    std::uint64_t ticket;
};

QImage ImageOf(const c_thumbnail& thumbnail)
{
    // Shown without its alpha channel: normal maps keep their height and glow maps their
    // mask there, and the colours are what the eye looks for.
    const QImage view(thumbnail.rgba.data(), thumbnail.width, thumbnail.height, thumbnail.width * 4,
                      QImage::Format_RGBX8888);
    return view.copy();
}

}  // namespace

QByteArray SourceKey(const c_textureSource& source)
{
    return QByteArray::fromStdString(source.file + '\n' + source.record);
}

c_inspectorWorker::c_inspectorWorker(const std::atomic<std::uint64_t>& newestTicket) : newest(newestTicket) {}

c_inspectorWorker::~c_inspectorWorker() = default;

c_archiveDirectories& c_inspectorWorker::Directories(std::uint64_t generation)
{
    // Files on disk may have changed since an older generation read them.
    if (!directories || generation != directoriesGeneration) {
        directories = std::make_unique<c_archiveDirectories>();
        directoriesGeneration = generation;
    }
    return *directories;
}

void c_inspectorWorker::Inspect(std::uint64_t ticket, std::uint64_t generation, const c_extractRequest& request)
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
    if (!report.unreadableNifs.empty()) {
        inspection.unreadable = report.unreadableNifs.front().second;
    }
    emit inspected(generation, inspection);
}

void c_inspectorWorker::Decode(std::uint64_t ticket, std::uint64_t generation, const std::vector<c_textureSource>& sources,
                               std::int16_t language)
{
    for (const c_textureSource& source : sources) {
        if (Stale(ticket)) {
            return;
        }
        const c_sourceBytes read = ReadSourceBytes(source, Directories(generation), kLargestSource, language);
        if (!read.bytes) {
            emit decoded(generation, SourceKey(source), QImage(), FromCoreText(read.reason));
            continue;
        }
        const auto* data = reinterpret_cast<const std::uint8_t*>(read.bytes->data());
        const c_thumbnailResult result = DecodeDdsThumbnail(std::span(data, read.bytes->size()), kThumbnailSide);
        if (result.thumbnail) {
            emit decoded(generation, SourceKey(source), ImageOf(*result.thumbnail), QString());
        } else {
            emit decoded(generation, SourceKey(source), QImage(), FromCoreText(result.reason));
        }
    }
}
