#include "extract/texture_lookup.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <system_error>
#include <vector>

#include "extract/error_lines.h"
#include "extract/extract_job.h"
#include "extract/extract_run.h"
#include "extract/name_keys.h"
#include "extract/output_files.h"
#include "support/path_separator.h"
#include "support/safe_path.h"
#include "support/text_1252.h"
#include "support/utf8_path.h"

namespace fs = std::filesystem;

namespace {

const char* const kMainTextureArchive = "Oblivion - Textures - Compressed.bsa";
const char* const kAddOnTextureArchive = "DLCShiveringIsles - Textures.bsa";

std::string Trimmed(const std::string& text)
{
    const char* const whiteSpace = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(whiteSpace);
    if (first == std::string::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(whiteSpace);
    return text.substr(first, last - first + 1);
}

bool IsNonEmptyFile(const std::string& path)
{
    std::error_code error;
    const fs::path file = PathFromUtf8(path);
    return fs::is_regular_file(file, error) && fs::file_size(file, error) > 0 && !error;
}

const c_extractRequest& Request(const c_extractJob& job)
{
    return job.run->request;
}

bool AnyRequestedDone(const c_extractJob& job)
{
    for (std::size_t kind = 0; kind < kKindCount; ++kind) {
        if (Request(job).kinds[kind] && job.done[kind]) {
            return true;
        }
    }
    return false;
}

// The name below the working Data folder of a file in the "Nif Name" grouping.
std::string NifGroupName(const c_extractJob& job, const std::string& storedName)
{
    return job.nifName + kPathSeparator + DiskForm(storedName);
}

// Where the groupings put a file: its "Nif Name" copy under the NIF's spelling, its
// "Textures" copy under the source's own path. Nothing when a name is refused: such a
// file counts as not found.
std::optional<std::vector<c_destination>> Destinations(const c_extractJob& job, const std::string& storedName,
                                                       const std::string& sourcePath)
{
    const c_extractRequest& request = Request(job);
    std::vector<c_destination> destinations;
    if (request.byNif) {
        destinations.push_back({request.workData, NifGroupName(job, storedName)});
    }
    if (request.byTextures) {
        destinations.push_back({request.workData, sourcePath});
    }
    for (const c_destination& destination : destinations) {
        if (!PathBelow(destination.root, destination.name)) {
            return std::nullopt;
        }
    }
    return destinations;
}

// Hands one archive record to the workers for every place the groupings ask for; true when
// it counts as found: its bytes are there and every place may take it. What the workers
// cannot inflate or write is listed once they are done.
bool ExtractRecord(c_extractJob& job, std::size_t kind, const CObBsaFileRecord* record,
                   c_extractionCache::c_archiveIndex& index, const std::string& storedName)
{
    const std::string fullPath = record->GetFullPath();
    auto destinations = Destinations(job, storedName, DiskForm(fullPath));
    c_storedEntry entry;
    if (!destinations || !record->ReadStored(entry, index.file)) {
        return false;
    }
    job.sources[kind] = {record->GetArchive()->GetFilename(), fullPath, index.place};
    if (!destinations->empty() && !Request(job).dryRun) {
        RecordOutput(job, job.run->output.Entry(job.archiveName + ": " + DiskForm(fullPath), std::move(entry),
                                                std::move(*destinations)));
    }
    return true;
}

// One archive record that the walk over an archive meets for the current texture.
struct c_archiveHit {
    std::size_t order;
    std::size_t kind;
    CObBsaFileRecord* record;
};

void CollectHits(const c_extractionCache::c_archiveIndex& index, const std::string& name, std::size_t kind,
                 std::vector<c_archiveHit>& hits)
{
    const auto found = index.dds.find(FoldCase1252(name));
    if (found == index.dds.end()) {
        return;
    }
    for (CObBsaFileRecord* record : found->second) {
        hits.push_back({index.order.at(record), kind, record});
    }
}

// A missing kind is listed under its destination in the "Nif Name" grouping: the kind's name
// made from the texture's cleaned target, whose trimmed blanks then cannot end up in the
// four characters taken as the extension.
void RecordUnfound(c_extractJob& job, const c_kindFlags& found)
{
    for (std::size_t kind = 0; kind < kKindCount; ++kind) {
        if (Request(job).kinds[kind] && !found[kind]) {
            RecordMissing(job, KindFileName(FileNameOf(job.textureTarget), MapKinds()[kind]));
        }
    }
}

// Where each kind asked for of the current texture was found, for the report; a kind not
// found has no source.
void RecordSources(c_extractJob& job, const c_kindFlags& found)
{
    for (std::size_t kind = 0; kind < kKindCount; ++kind) {
        if (Request(job).kinds[kind]) {
            const auto& [file, record, place] = found[kind] ? job.sources[kind] : c_extractJob::c_found{};
            job.run->report.sources.push_back({job.entry, job.texturePath, kind, file, record, place});
        }
    }
}

// Hands one loose kind to the workers for every place the groupings ask for; true when it
// counts as found. With no copy asked for, existing is enough.
bool CopyLooseKind(c_extractJob& job, std::size_t kind, const std::optional<c_extractionCache::c_looseFile>& source,
                   const std::string& storedName)
{
    if (!source) {
        return false;
    }
    auto destinations = Destinations(job, storedName, DiskForm(storedName));
    if (!destinations) {
        return false;
    }
    job.sources[kind] = {source->path, std::string(), source->place};
    if (!destinations->empty() && !Request(job).dryRun) {
        RecordOutput(job, job.run->output.File(source->path, std::move(*destinations)));
    }
    return true;
}

// The NIF's copy in the game's meshes layout, made with the loose textures: true when it is
// there (from an earlier texture or run, or handed to the workers now).
bool CopyLooseMesh(c_extractJob& job)
{
    const c_extractRequest& request = Request(job);
    std::string relative;
    if (job.sourceKind >= 1 && job.sourceKind <= 3) {
        relative = DiskForm(job.innerPath);
    } else if (const auto place = job.run->cache.PlaceHolding(job.nifFile)) {
        // A NIF below a place's folder lies where the game sees it in its Data folder.
        relative = job.nifFile.substr(job.run->cache.Places()[*place].folder.size());
    } else {
        // A NIF from outside the game's Data folder has no place in its layout.
        return false;
    }
    const c_pathBelow mesh = PathBelow(request.workData, relative);
    if (!mesh) {
        return false;
    }
    std::error_code error;
    if (job.run->meshCopies.contains(mesh.path) || fs::is_regular_file(PathFromUtf8(mesh.path), error) || request.dryRun) {
        return true;
    }
    job.run->meshCopies.insert(mesh.path);
    std::vector<c_destination> destination{{request.workData, relative}};
    if (job.nifBytes) {
        RecordOutput(job, job.run->output.Bytes(job.nifFile, job.nifBytes, std::move(destination)));
    } else {
        RecordOutput(job, job.run->output.File(job.nifFile, std::move(destination)));
    }
    return true;
}

void ExtractedStatus(c_extractJob& job)
{
    ++job.extractedCount;
    char status[512];
    std::snprintf(status, sizeof status, "%s: %i,%i %s", job.run->Text("Extrahiert", "Extracted"), job.entryNumber,
                  job.extractedCount, job.archiveName.c_str());
    job.statusText = status;
    job.run->progress.Status(job.statusText);
}

}  // namespace

bool ExtractFromArchive(const std::string& archivePath, c_extractJob& job)
{
    job.archiveName = WithoutLastFour(FileNameOf(archivePath));
    job.done = {};
    const c_extractRequest& request = Request(job);
    c_extractionCache::c_archiveIndex& index = job.run->cache.Archive(archivePath);

    // The records that the walk over the archive would meet, in archive order. The base
    // texture's record is met whether it is asked for or not.
    std::vector<c_archiveHit> hits;
    for (std::size_t kind = 0; kind < kKindCount; ++kind) {
        if (kind == kBaseTexture || request.kinds[kind]) {
            CollectHits(index, KindFileName(job.texturePath, MapKinds()[kind]), kind, hits);
        }
    }
    std::sort(hits.begin(), hits.end(), [](const c_archiveHit& a, const c_archiveHit& b) { return a.order < b.order; });

    // A map that is not asked for is settled by the first texture record of the walk.
    if (index.hasDds) {
        for (std::size_t kind = 0; kind < kKindCount; ++kind) {
            if (kind != kBaseTexture && !request.kinds[kind]) {
                job.done[kind] = true;
            }
        }
    }
    for (const c_archiveHit& hit : hits) {
        if (hit.kind == kBaseTexture) {
            ExtractedStatus(job);
        }
        if (!request.kinds[hit.kind]) {
            job.done[hit.kind] = true;
        } else if (ExtractRecord(job, hit.kind, hit.record, index, KindFileName(job.texturePath, MapKinds()[hit.kind]))) {
            job.found[hit.kind] = true;
            job.done[hit.kind] = true;
        }
        if (std::all_of(job.done.begin(), job.done.end(), [](bool settled) { return settled; })) {
            break;
        }
    }
    return AnyRequestedDone(job);
}

bool SearchAllArchives(c_extractJob& job)
{
    // Every place's archives in stack order; names on disk are UTF-8, compared with the
    // Windows-1252 letters folded.
    for (const c_extractionCache::c_stackArchive& archive : job.run->cache.StackArchives()) {
        const std::string& key = archive.key;
        if (key == NameKey(kMainTextureArchive) || key == NameKey(kAddOnTextureArchive) ||
            (!job.archiveFile.empty() && key == NameKey(job.archiveFile))) {
            continue;
        }
        bool sound = false;
        for (const std::string& soundArchive : c_soundArchives) {
            sound = sound || key == NameKey(soundArchive);
        }
        if (!sound && ExtractFromArchive(archive.path, job)) {
            return true;
        }
    }
    return false;
}

bool CopyLooseTexture(c_extractJob& job)
{
    job.done = {};
    c_extractionCache& cache = job.run->cache;
    const c_extractRequest& request = Request(job);

    const std::optional<c_extractionCache::c_looseFile> source = cache.FindLooseTexture(job.texturePath);
    job.textureSource = source ? source->path : JoinPath(request.gameData, DiskForm(job.texturePath));
    if (!source) {
        return false;
    }
    for (std::size_t kind = 0; kind < kKindCount; ++kind) {
        if (!request.kinds[kind]) {
            continue;
        }
        const std::string storedName = KindFileName(job.texturePath, MapKinds()[kind]);
        const auto file = kind == kBaseTexture ? source : cache.FindLooseMap(*source, storedName);
        if (CopyLooseKind(job, kind, file, storedName)) {
            job.done[kind] = true;
        }
    }
    const bool meshCopied = request.meshes && CopyLooseMesh(job);
    bool anyDone = false;
    for (std::size_t kind = 0; kind < kKindCount; ++kind) {
        if (job.done[kind]) {
            job.found[kind] = true;
            anyDone = true;
        }
    }
    return anyDone || meshCopied;
}

void ProcessTexture(c_extractJob& job)
{
    job.textureReported = 0;
    job.sources = {};
    c_kindFlags found{};
    // Each step settles kinds; what any step settled counts for this texture.
    auto step = [&job, &found](bool success) {
        for (std::size_t kind = 0; kind < kKindCount; ++kind) {
            found[kind] = found[kind] || (Request(job).kinds[kind] && job.done[kind]);
        }
        return success;
    };
    c_extractionCache& cache = job.run->cache;
    const std::string mainArchive = cache.DataArchivePath(kMainTextureArchive);
    const std::string addOnArchive = cache.DataArchivePath(kAddOnTextureArchive);

    switch (job.sourceKind) {
    case 1:
        step(ExtractFromArchive(mainArchive, job));
        break;
    case 2:
        step(ExtractFromArchive(addOnArchive, job));
        break;
    case 3:
        if (!step(ExtractFromArchive(job.archivePath, job)) && !step(ExtractFromArchive(mainArchive, job)) &&
            !step(ExtractFromArchive(addOnArchive, job)) && !step(SearchAllArchives(job))) {
            step(CopyLooseTexture(job));
        }
        break;
    case 4:
        if (!step(CopyLooseTexture(job)) && !step(ExtractFromArchive(mainArchive, job)) &&
            !step(ExtractFromArchive(addOnArchive, job))) {
            job.archiveFile.clear();
            step(SearchAllArchives(job));
        }
        break;
    default:
        break;
    }
    RecordUnfound(job, found);
    RecordSources(job, found);
}

void ExtractNifTextures(c_extractJob& job)
{
    c_nifScan& scanner = job.run->scanner;
    bool more = false;
    if (job.nifBytes) {
        if (job.nifBytes->empty()) {
            return;
        }
        more = scanner.StartFromMemory(
            std::span(reinterpret_cast<const std::uint8_t*>(job.nifBytes->data()), job.nifBytes->size()), job.nifFile);
    } else {
        if (!IsNonEmptyFile(job.nifFile)) {
            return;
        }
        more = scanner.Start(job.nifFile);
    }
    if (!scanner.LastError().empty()) {
        RecordUnreadableNif(job);
        return;
    }
    for (; more; more = scanner.Next()) {
        std::string texture = scanner.Current();
        if (!texture.empty() && texture.front() == '\\') {
            texture.front() = ' ';
            texture = Trimmed(texture);
        }
        if (std::find(job.textures.begin(), job.textures.end(), texture) != job.textures.end()) {
            continue;
        }
        job.textures.push_back(texture);
        job.texturePath = texture;
        const c_pathBelow target = PathBelow(Request(job).workData, NifGroupName(job, texture));
        job.textureTarget = target ? target.path : JoinPath(job.nifTarget, DiskForm(texture));
        if (!target) {
            // Never looked up or written: it could reach outside the working folders.
            job.textureReported = 0;
            RecordUnfound(job, c_kindFlags{});
            RecordSources(job, c_kindFlags{});
            continue;
        }
        ProcessTexture(job);
    }
}
