#include "bsa/bsa_pack.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <thread>
#include <vector>

#include "bsa/bsa_pack_directory.h"
#include "bsa/bsa_pack_plan.h"
#include "bsa/pack_pipeline.h"
#include "bsa/pack_sources.h"
#include "support/ob_error_handler.h"
#include "support/replacing_file.h"

namespace {

// Packed files waiting to be written take at most about this much memory.
constexpr std::uint64_t kBytesWaiting = 64ull << 20;

unsigned ThreadCount(unsigned requested)
{
    if (requested != 0) {
        return requested;
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

// The files' paths in plan order, which is the order their data is written in.
std::vector<std::string> PathsOf(const c_bsaPackPlan& plan, const std::vector<c_packSource>& sources)
{
    std::vector<std::string> paths;
    paths.reserve(static_cast<std::size_t>(plan.fileCount));
    for (const c_bsaPlannedFolder& folder : plan.folders) {
        for (const c_bsaPlannedFile& file : folder.files) {
            paths.push_back(sources[file.source].path);
        }
    }
    return paths;
}

// CObFile writes at most 2 GiB at a time.
bool WriteAll(CObFile& output, const void* bytes, std::size_t size)
{
    constexpr std::size_t kChunk = 1u << 30;
    const auto* next = static_cast<const unsigned char*>(bytes);
    for (std::size_t written = 0; written < size;) {
        const std::size_t chunk = std::min(kChunk, size - written);
        if (!output.WriteBuffered(next + written, static_cast<std::int32_t>(chunk))) {
            return false;
        }
        written += chunk;
    }
    return true;
}

// Gathers small entries into large writes: a system call per megabyte instead of one per
// few entries.
class c_gatheredOutput {
public:
    explicit c_gatheredOutput(CObFile& file) : output(file) {}

    bool Write(const std::vector<unsigned char>& bytes)
    {
        if (pending.size() + bytes.size() > kGathered && !Flush()) {
            return false;
        }
        if (bytes.size() >= kGathered) {
            return WriteAll(output, bytes.data(), bytes.size());
        }
        pending.insert(pending.end(), bytes.begin(), bytes.end());
        return true;
    }

    bool Flush()
    {
        const bool written = WriteAll(output, pending.data(), pending.size());
        pending.clear();
        return written;
    }

private:
    static constexpr std::size_t kGathered = 1u << 20;

    CObFile& output;
    std::vector<unsigned char> pending;
};

// Writes the entries from the directory's end on, in plan order, and notes where each went.
bool WriteEntries(CObFile& output, c_packPipeline& pipeline, const std::vector<std::string>& paths,
                  std::uint64_t start, const c_bsaPackOptions& options, std::vector<c_bsaStoredEntry>& stored)
{
    std::uint64_t offset = start;
    stored.reserve(paths.size());
    c_gatheredOutput gathered(output);
    for (const std::string& path : paths) {
        if (options.onFile && !options.onFile(stored.size(), paths.size(), path)) {
            return AddGeneralError(options.german ? "Packen vor '%s' angehalten" : "Packing stopped before '%s'", path.c_str());
        }
        const c_packedEntry entry = pipeline.Next();
        if (entry.readError != 0) {
            errno = entry.readError;
            return AddSystemError("Failed to read the file '%s'!", path.c_str());
        }
        if (entry.tooLarge != 0) {
            return AddGeneralError(options.german ? "'%s': %" PRIu64 " Bytes, mehr als die %" PRIu64 ", die ein Eintrag im Archiv fasst"
                                                  : "'%s': %" PRIu64 " bytes, more than the %" PRIu64 " an archive entry holds",
                                   path.c_str(), entry.tooLarge, options.limits.entrySize);
        }
        if (offset + entry.bytes.size() > options.limits.archiveSize) {
            return AddGeneralError(options.german ? "'%s': das Archiv würde über %" PRIu64 " Bytes wachsen, mehr als seine Offsets erreichen"
                                                  : "'%s': the archive would grow past %" PRIu64 " bytes, the most its offsets reach",
                                   path.c_str(), options.limits.archiveSize);
        }
        if (!gathered.Write(entry.bytes)) {
            return false;
        }
        stored.push_back(c_bsaStoredEntry{static_cast<std::uint32_t>(offset),
                                          static_cast<std::uint32_t>(entry.bytes.size()), entry.compressed});
        offset += entry.bytes.size();
    }
    return gathered.Flush();
}

}  // namespace

bool PackBsaFolder(const std::string& folder, const std::string& archivePath, const c_bsaPackOptions& options)
{
    std::vector<c_packSource> sources;
    c_bsaPackPlan plan;
    if (!ListPackSources(folder, archivePath, sources) || !PlanBsaPack(sources, plan, options.german)) {
        return false;
    }
    const std::vector<std::string> paths = PathsOf(plan, sources);
    const std::uint64_t dataStart = plan.DirectoryLength();
    if (dataStart > options.limits.archiveSize) {
        return AddGeneralError(options.german ? "'%s': schon das Verzeichnis würde %" PRIu64
                                                " Bytes überschreiten, mehr als die Offsets eines Archivs erreichen"
                                              : "'%s': the directory alone would pass %" PRIu64
                                                " bytes, the most an archive's offsets reach",
                               folder.c_str(), options.limits.archiveSize);
    }

    c_replacingFile output;
    if (!output.Create(archivePath.c_str())) {
        return false;
    }
    // The directory's length depends on the names alone, so the data can go first and the
    // directory, which records where the data went, after it.
    std::vector<c_bsaStoredEntry> stored;
    {
        c_packPipeline pipeline(paths, options.compress, options.limits.entrySize, ThreadCount(options.threads),
                                kBytesWaiting);
        if (!output.File().Seek64(static_cast<std::int64_t>(dataStart)) ||
            !WriteEntries(output.File(), pipeline, paths, dataStart, options, stored)) {
            return false;
        }
    }
    const std::string directory = BsaDirectoryBytes(plan, stored, options.compress);
    return output.File().Seek64(0) &&
           WriteAll(output.File(), directory.data(), directory.size()) &&
           output.Commit();
}
