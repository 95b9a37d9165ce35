#include "extract/job_setup.h"

#include <filesystem>
#include <system_error>

#include "browse/archive_path.h"
#include "extract/error_lines.h"
#include "extract/extract_job.h"
#include "extract/extract_run.h"
#include "extract/name_keys.h"
#include "extract/output_queue.h"
#include "extract/texture_lookup.h"
#include "support/path_separator.h"
#include "support/safe_path.h"
#include "support/text_1252.h"
#include "support/utf8_path.h"

namespace {

// The copy of an archive's NIF below the temporary folder: the archive's name, then the
// NIF's path inside it.
std::string TemporaryName(const c_extractJob& job)
{
    return job.archiveName + kPathSeparator + DiskForm(job.innerPath);
}

// A name that makes exactly one plain part below a folder.
bool IsPlainName(const std::string& name)
{
    const c_pathBelow below = PathBelow({}, name);
    return below && below.parts.size() == 1;
}

}  // namespace

void ExtractNifFromArchive(c_extractJob& job)
{
    const c_extractRequest& request = job.run->request;
    c_extractionCache::c_archiveIndex& index = job.run->cache.Archive(job.archivePath);
    const auto found = index.nif.find(FoldCase1252(job.innerPath));
    if (found == index.nif.end() || found->second.empty()) {
        return;
    }
    const CObBsaFileRecord* record = found->second.front();
    // The NIF is read from its bytes; its copy in the temporary folder is written meanwhile.
    auto bytes = std::make_shared<std::string>();
    const bool extracted = record->ReadEntry(*bytes, index.file);
    std::vector<c_destination> destinations;
    if (extracted) {
        job.nifBytes = bytes;
        destinations.push_back({request.tempFolder, TemporaryName(job)});
    }
    if (request.dryRun) {
        return;
    }
    const std::string mesh = DiskForm(record->GetFullPath());
    if (request.meshes && PathBelow(request.workData, mesh)) {
        destinations.push_back({request.workData, mesh});
    }
    if (extracted) {
        RecordOutput(job, job.run->output.Bytes(job.nifFile, bytes, std::move(destinations)));
    } else if (std::error_code error; !destinations.empty() && std::filesystem::is_regular_file(PathFromUtf8(job.nifFile), error)) {
        // Whatever stands at the temporary copy is copied, even when this extraction failed.
        RecordOutput(job, job.run->output.File(job.nifFile, std::move(destinations)));
    }
}

void SetupJob(std::string entry, int index, c_extractJob& job)
{
    const c_extractRequest& request = job.run->request;
    job.entry = entry;
    job.entryNumber = index + 1;
    job.nifListed = 0;
    job.textures.clear();
    job.sourceKind = 0;

    const bool inArchive = IsInArchivePath(entry);
    if (inArchive) {
        const std::size_t c = ArchiveMarkerPosition(entry);
        std::string copy = entry;
        copy[c] = '.';
        job.archivePath = copy.substr(0, c + 4);
        const std::size_t separator = job.archivePath.find_last_of(kPathSeparators);
        job.archiveFile = separator == std::string::npos ? job.archivePath : job.archivePath.substr(separator + 1);
        job.archiveName = WithoutLastFour(job.archiveFile);
        if (EqualNoCase1252(job.archiveName, "Oblivion - Meshes")) {
            job.sourceKind = 1;
        } else if (EqualNoCase1252(job.archiveName, "DLCShiveringIsles - Meshes")) {
            job.sourceKind = 2;
        } else {
            job.sourceKind = 3;
        }
        job.innerPath = copy.size() > c + 5 ? copy.substr(c + 5) : std::string();
        // An entry whose inner path could reach outside the temporary folder is not
        // extracted; its NIF then counts as missing.
        const c_pathBelow temporary = PathBelow(request.tempFolder, TemporaryName(job));
        if (!IsPlainName(job.archiveName) || !temporary) {
            return;
        }
        job.nifFile = temporary.path;
        ExtractNifFromArchive(job);
    } else {
        job.sourceKind = 4;
        job.nifFile = entry;
    }

    const std::size_t last = entry.find_last_of(inArchive ? "\\" : kPathSeparators);
    const std::string name = WithoutLastFour(last == std::string::npos ? entry : entry.substr(last + 1));
    job.nifName = inArchive ? DiskForm(name) : name;
    if (!IsPlainName(job.nifName)) {
        return;
    }
    job.nifTarget = WithSeparator(WithSeparator(request.workData) + job.nifName);
    ExtractNifTextures(job);
}
