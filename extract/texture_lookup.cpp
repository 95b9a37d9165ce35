#include "extract/texture_lookup.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>
#include <filesystem>
#include <system_error>

#include "app/app_state.h"
#include "app/status.h"
#include "bsa/bsa_copy.h"
#include "extract/extract_job.h"
#include "extract/extraction_cache.h"
#include "extract/file_copy.h"
#include "extract/name_keys.h"
#include "extract/nif_scan.h"
#include "support/text_1252.h"

namespace fs = std::filesystem;

namespace {

const char* const kMainTextureArchive = "Oblivion - Textures - Compressed.bsa";
const char* const kAddOnTextureArchive = "DLCShiveringIsles - Textures.bsa";

// Which kinds the current texture was found as, over every step of its chain.
struct c_kinds {
    bool texture = false;
    bool normalMap = false;
    bool glowMap = false;
};

std::string FileNameOf(const std::string& path)
{
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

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
    return fs::is_regular_file(path, error) && fs::file_size(path, error) > 0 && !error;
}

void ResetDone(c_extractJob& job)
{
    job.doneTexture = 0;
    job.doneNormalMap = 0;
    job.doneGlowMap = 0;
}

bool AnyRequestedDone(const c_extractJob& job)
{
    return (c_appState.FlagTxtr != 0 && job.doneTexture != 0) || (c_appState.FlagNMap != 0 && job.doneNormalMap != 0) ||
           (c_appState.FlagGMap != 0 && job.doneGlowMap != 0);
}

// Files up to this size are held in memory to write their second copy.
constexpr std::size_t kKeptFileLimit = 16 << 20;

// Writes one archive record to every place the groupings ask for; true when all worked.
// archiveFile serves every record of one archive step.
bool ExtractRecord(CObBsaFileRecord* record, CObFile& archiveFile, const std::string& nifGroupTarget)
{
    const bool byNif = c_appState.DirName != 0;
    const bool byTextures = c_appState.DirTxtr != 0;
    c_keptBytes kept(kKeptFileLimit);
    const bool nifCopyWritten = byNif && record->ExtractTo(nifGroupTarget.c_str(), archiveFile, byTextures ? &kept : nullptr);
    if (!byTextures) {
        return !byNif || nifCopyWritten;
    }
    const std::string target = PrepareTarget(c_appState.dataPath + DiskForm(record->GetFullPath()), c_appState.dataPath);
    // The bytes just written, or a copy of their file, cost less than inflating the record again.
    bool texturesCopyWritten = false;
    if (!nifCopyWritten) {
        texturesCopyWritten = record->ExtractTo(target.c_str(), archiveFile, nullptr);
    } else if (kept.complete) {
        texturesCopyWritten = WriteFileSafely(target, kept.bytes);
    } else {
        texturesCopyWritten = CopyFileSafely(nifGroupTarget, target);
    }
    return (!byNif || nifCopyWritten) && texturesCopyWritten;
}

enum class c_kind { texture, normalMap, glowMap };

struct c_archiveHit {
    std::size_t order;
    c_kind kind;
    CObBsaFileRecord* record;
};

void CollectHits(const c_extractionCache::c_archiveIndex& index, const std::string& name, c_kind kind,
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

void RecordUnfound(c_extractJob& job, const c_kinds& found)
{
    if (c_appState.FlagTxtr != 0 && !found.texture) {
        RecordMissing(job, job.nifFile, job.textureTarget);
    }
    if (c_appState.FlagNMap != 0 && !found.normalMap) {
        RecordMissing(job, job.nifFile, NormalMapName(job.textureTarget));
    }
    if (c_appState.FlagGMap != 0 && !found.glowMap) {
        RecordMissing(job, job.nifFile, GlowMapName(job.textureTarget));
    }
}

void RecordUnreadableNif(c_extractJob& job)
{
    if (job.nifListed == 0) {
        c_appState.txtrErrors.push_back(WithoutLastFour(FileNameOf(job.nifFile)));
        job.nifListed = 1;
    }
    c_appState.txtrErrors.push_back(Lang("   (Nif-Datei nicht lesbar)", "   (NIF file cannot be read)"));
}

}  // namespace

std::string InsertSuffix(const std::string& path, const std::string& suffix)
{
    const std::size_t dot = path.rfind('.');
    const std::string before = dot == std::string::npos ? std::string() : path.substr(0, dot);
    const std::string lastFour = path.size() >= 4 ? path.substr(path.size() - 4) : path;
    return before + suffix + lastFour;
}

std::string NormalMapName(const std::string& path)
{
    return InsertSuffix(path, "_n");
}

std::string GlowMapName(const std::string& path)
{
    return InsertSuffix(path, "_g");
}

void RecordMissing(c_extractJob& job, const std::string& nifPath, const std::string& missingPath)
{
    job.textureReported = 1;
    if (job.nifListed == 0) {
        c_appState.txtrErrors.push_back(WithoutLastFour(FileNameOf(nifPath)));
        job.nifListed = 1;
    }
    c_appState.txtrErrors.push_back("   " + WithoutLastFour(FileNameOf(missingPath)));
}

bool ExtractFromArchive(const std::string& archivePath, c_extractJob& job)
{
    job.archiveName = WithoutLastFour(FileNameOf(archivePath));
    ResetDone(job);
    const c_extractionCache::c_archiveIndex& index = ActiveExtractionCache().Archive(archivePath);

    // The records that the walk over the archive would meet, in archive order.
    std::vector<c_archiveHit> hits;
    CollectHits(index, job.texturePath, c_kind::texture, hits);
    if (c_appState.FlagNMap != 0) {
        CollectHits(index, NormalMapName(job.texturePath), c_kind::normalMap, hits);
    }
    if (c_appState.FlagGMap != 0) {
        CollectHits(index, GlowMapName(job.texturePath), c_kind::glowMap, hits);
    }
    std::sort(hits.begin(), hits.end(), [](const c_archiveHit& a, const c_archiveHit& b) { return a.order < b.order; });

    // A map that is not asked for is settled by the first texture record of the walk.
    if (index.hasDds) {
        if (c_appState.FlagNMap == 0) {
            job.doneNormalMap = 1;
        }
        if (c_appState.FlagGMap == 0) {
            job.doneGlowMap = 1;
        }
    }
    // Opened by the first record extracted and closed when this step ends.
    CObFile archiveFile;
    for (const c_archiveHit& hit : hits) {
        KeepWaiting();
        switch (hit.kind) {
        case c_kind::texture: {
            ++job.extractedCount;
            char status[512];
            std::snprintf(status, sizeof status, "%s: %i,%i %s", Lang("Extrahiert", "Extracted"), job.entryNumber,
                          job.extractedCount, job.archiveName.c_str());
            job.statusText = status;
            SetStatusWait(job.statusText);
            if (c_appState.FlagTxtr == 0) {
                job.doneTexture = 1;
            } else if (ExtractRecord(hit.record, archiveFile, job.textureTarget)) {
                job.foundTexture = 1;
                job.doneTexture = 1;
            }
            break;
        }
        case c_kind::normalMap:
            if (ExtractRecord(hit.record, archiveFile, NormalMapName(job.textureTarget))) {
                job.foundNormalMap = 1;
                job.doneNormalMap = 1;
            }
            break;
        case c_kind::glowMap:
            if (ExtractRecord(hit.record, archiveFile, GlowMapName(job.textureTarget))) {
                job.foundGlowMap = 1;
                job.doneGlowMap = 1;
            }
            break;
        }
        if (job.doneTexture != 0 && job.doneNormalMap != 0 && job.doneGlowMap != 0) {
            break;
        }
    }
    return AnyRequestedDone(job);
}

bool SearchAllArchives(c_extractJob& job)
{
    c_extractionCache& cache = ActiveExtractionCache();
    for (const std::string& name : cache.DataArchives()) {
        // Names on disk are UTF-8: compare them with the Windows-1252 letters folded.
        const std::string key = NameKey(name);
        if (key == NameKey(kMainTextureArchive) || key == NameKey(kAddOnTextureArchive) ||
            (!job.archiveFile.empty() && key == NameKey(job.archiveFile))) {
            continue;
        }
        bool sound = false;
        for (const std::string& soundArchive : c_soundArchives) {
            sound = sound || key == NameKey(soundArchive);
        }
        if (!sound && ExtractFromArchive(JoinPath(c_appState.OblivionData, name), job)) {
            return true;
        }
    }
    return false;
}

namespace {

// Copies one loose kind to every place the groupings ask for. Found only when the file
// exists and every copy worked; with no copy asked for, existing is enough.
bool CopyLooseKind(const std::optional<std::string>& source, const std::string& nifGroupTarget,
                   const std::string& texturesGroupPath)
{
    if (!source) {
        return false;
    }
    // Read once when both groupings want it; a file that cannot be held is copied twice.
    std::optional<std::string> bytes;
    if (c_appState.DirName != 0 && c_appState.DirTxtr != 0) {
        bytes = ReadSmallFile(*source, kKeptFileLimit);
    }
    auto copy = [&source, &bytes](const std::string& target) {
        return bytes ? WriteFileSafely(target, *bytes) : CopyFileSafely(*source, target);
    };
    bool ok = true;
    if (c_appState.DirName != 0) {
        ok = copy(nifGroupTarget) && ok;
    }
    if (c_appState.DirTxtr != 0) {
        ok = copy(PrepareTarget(texturesGroupPath, c_appState.dataPath)) && ok;
    }
    return ok;
}

}  // namespace

bool CopyLooseTexture(c_extractJob& job)
{
    ResetDone(job);
    bool meshCopied = false;
    c_extractionCache& cache = ActiveExtractionCache();

    const std::optional<std::string> source = cache.FindLooseTexture(job.texturePath);
    job.textureSource = source ? *source : JoinPath(c_appState.OblivionData, DiskForm(job.texturePath));
    if (!source) {
        return false;
    }
    const std::string texturesGroupPath = JoinPath(c_appState.dataPath, DiskForm(job.texturePath));
    if (c_appState.FlagTxtr != 0 && CopyLooseKind(source, job.textureTarget, texturesGroupPath)) {
        job.doneTexture = 1;
    }
    if (c_appState.FlagNMap != 0 &&
        CopyLooseKind(cache.FindLooseMap(*source, NormalMapName(job.texturePath)), NormalMapName(job.textureTarget),
                      NormalMapName(texturesGroupPath))) {
        job.doneNormalMap = 1;
    }
    if (c_appState.FlagGMap != 0 &&
        CopyLooseKind(cache.FindLooseMap(*source, GlowMapName(job.texturePath)), GlowMapName(job.textureTarget),
                      GlowMapName(texturesGroupPath))) {
        job.doneGlowMap = 1;
    }

    if (c_appState.DirMesh != 0) {
        const bool fromArchive = job.sourceKind >= 1 && job.sourceKind <= 3;
        std::string relative;
        if (fromArchive) {
            relative = DiskForm(job.innerPath);
        } else if (job.nifFile.size() >= c_appState.OblivionData.size()) {
            relative = job.nifFile.substr(c_appState.OblivionData.size());
        }
        if (!relative.empty() && !IsUnsafeRelativePath(relative)) {
            std::string mesh = JoinPath(c_appState.dataPath, relative);
            std::error_code error;
            if (fs::is_regular_file(mesh, error)) {
                meshCopied = true;
            } else {
                mesh = PrepareTarget(mesh, c_appState.dataPath);
                meshCopied = CopyFileSafely(job.nifFile, mesh);
            }
        }
    }

    if (job.doneTexture != 0) {
        job.foundTexture = 1;
    }
    if (job.doneNormalMap != 0) {
        job.foundNormalMap = 1;
    }
    if (job.doneGlowMap != 0) {
        job.foundGlowMap = 1;
    }
    return job.doneTexture != 0 || job.doneNormalMap != 0 || job.doneGlowMap != 0 || meshCopied;
}

void ProcessTexture(c_extractJob& job)
{
    job.textureReported = 0;
    c_kinds found;
    // Each step settles kinds; what any step settled counts for this texture.
    auto step = [&job, &found](bool success) {
        found.texture = found.texture || (c_appState.FlagTxtr != 0 && job.doneTexture != 0);
        found.normalMap = found.normalMap || (c_appState.FlagNMap != 0 && job.doneNormalMap != 0);
        found.glowMap = found.glowMap || (c_appState.FlagGMap != 0 && job.doneGlowMap != 0);
        return success;
    };
    c_extractionCache& cache = ActiveExtractionCache();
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
}

void ExtractNifTextures(c_extractJob& job)
{
    if (!IsNonEmptyFile(job.nifFile)) {
        return;
    }
    c_nifScan& scanner = NifScanner();
    bool more = scanner.Start(job.nifFile);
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
        job.textureTarget = JoinPath(job.nifTarget, DiskForm(texture));
        if (IsUnsafeRelativePath(texture)) {
            // Never looked up or written: it could reach outside the working folders.
            job.textureReported = 0;
            RecordUnfound(job, c_kinds{});
            continue;
        }
        if (c_appState.DirName != 0) {
            job.textureTarget = PrepareTarget(job.textureTarget, c_appState.dataPath);
        }
        ProcessTexture(job);
    }
}
