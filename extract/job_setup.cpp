#include "extract/job_setup.h"

#include "app/app_state.h"
#include "app/path_separator.h"
#include "browse/archive_path.h"
#include "bsa/bsa_copy.h"
#include "extract/extract_job.h"
#include "extract/extraction_cache.h"
#include "extract/file_copy.h"
#include "extract/name_keys.h"
#include "extract/texture_lookup.h"
#include "support/text_1252.h"

namespace {

// NIFs up to this size are held in memory to write their copy in the meshes grouping.
constexpr std::size_t kKeptNifLimit = 16 << 20;

// A single path component that names a real file or folder below its parent.
bool IsPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

void ExtractNifFromArchive(c_extractJob& job)
{
    const c_extractionCache::c_archiveIndex& index = ActiveExtractionCache().Archive(job.archivePath);
    const auto found = index.nif.find(FoldCase1252(job.innerPath));
    if (found == index.nif.end() || found->second.empty()) {
        return;
    }
    CObBsaFileRecord* record = found->second.front();
    const std::string target = PrepareTarget(job.nifFile, c_appState.tempPath);
    CObFile archiveFile;
    c_keptBytes kept(kKeptNifLimit);
    const bool extracted = record->ExtractTo(target.c_str(), archiveFile, c_appState.DirMesh != 0 ? &kept : nullptr);
    archiveFile.Close();
    if (c_appState.DirMesh != 0) {
        const std::string mesh = PrepareTarget(c_appState.dataPath + DiskForm(record->GetFullPath()), c_appState.dataPath);
        // Whatever stands at target is copied, even when this extraction failed.
        if (extracted && kept.complete) {
            WriteFileSafely(mesh, kept.bytes);
        } else {
            CopyFileSafely(target, mesh);
        }
    }
}

void SetupJob(std::string entry, int index, c_extractJob& job)
{
    c_extractionScope scope;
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
        const std::size_t separator = job.archivePath.find_last_of(kPathSeparator);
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
        if (!IsPlainName(job.archiveName) || job.innerPath.empty() || IsUnsafeRelativePath(job.innerPath)) {
            return;
        }
        job.nifFile = WithSeparator(c_appState.tempPath) + job.archiveName + kPathSeparator + DiskForm(job.innerPath);
        ExtractNifFromArchive(job);
    } else {
        job.sourceKind = 4;
        job.nifFile = entry;
    }

    const std::size_t last = entry.find_last_of(inArchive ? "\\" : std::string(1, kPathSeparator));
    const std::string name = WithoutLastFour(last == std::string::npos ? entry : entry.substr(last + 1));
    job.nifName = inArchive ? DiskForm(name) : name;
    if (!IsPlainName(job.nifName)) {
        return;
    }
    job.nifTarget = WithSeparator(WithSeparator(c_appState.dataPath) + job.nifName);
    ExtractNifTextures(job);
}
