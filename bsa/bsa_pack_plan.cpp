#include "bsa/bsa_pack_plan.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "bsa/bsa_content_flags.h"
#include "bsa/bsa_file.h"
#include "bsa/bsa_hash.h"
#include "bsa/bsa_stored_path.h"
#include "support/ob_error_handler.h"

namespace {

struct c_namedSource {
    c_storedPath stored;
    std::uint64_t folderHash = 0;
    std::uint64_t fileHash = 0;
    std::size_t source = 0;
};

// The game's order; names break ties only so that clashes end up side by side.
bool ArchiveOrder(const c_namedSource& a, const c_namedSource& b)
{
    return std::tie(a.folderHash, a.stored.folder, a.fileHash, a.stored.name) <
           std::tie(b.folderHash, b.stored.folder, b.fileHash, b.stored.name);
}

bool RefuseClash(const c_packSource& first, const c_packSource& second, bool sameName, bool german)
{
    if (german) {
        return AddGeneralError("'%s' und '%s' bekommen im Archiv denselben %s", first.path.c_str(), second.path.c_str(),
                               sameName ? "Namen" : "Hash");
    }
    return AddGeneralError("'%s' and '%s' get the same %s in the archive", first.path.c_str(), second.path.c_str(),
                           sameName ? "name" : "hash");
}

bool NameSources(const std::vector<c_packSource>& sources, std::vector<c_namedSource>& named, bool german)
{
    named.reserve(sources.size());
    for (std::size_t index = 0; index < sources.size(); ++index) {
        const c_packSource& source = sources[index];
        c_namedSource entry;
        entry.source = index;
        const StoredPathProblem problem = StoredPathOf(source.relative, entry.stored);
        if (problem != StoredPathProblem::None) {
            return AddGeneralError("'%s': %s", source.path.c_str(), StoredPathProblemText(problem, german));
        }
        entry.folderHash = BsaFolderHash(entry.stored.folder);
        entry.fileHash = BsaFileHash(entry.stored.name);
        named.push_back(std::move(entry));
    }
    return true;
}

}  // namespace

std::uint64_t c_bsaPackPlan::DirectoryLength() const
{
    // Each folder block holds a length byte before its name and zero.
    return ObBsaHeader::kSize + folders.size() * CObBsaFolder::kRecordSize + folders.size() + folderNamesLength +
           fileCount * CObBsaFileRecord::kRecordSize + fileNamesLength;
}

bool PlanBsaPack(const std::vector<c_packSource>& sources, c_bsaPackPlan& plan, bool german)
{
    plan = c_bsaPackPlan{};
    std::vector<c_namedSource> named;
    if (!NameSources(sources, named, german)) {
        return false;
    }
    std::sort(named.begin(), named.end(), ArchiveOrder);

    const c_namedSource* previous = nullptr;
    for (const c_namedSource& entry : named) {
        const bool newFolder = previous == nullptr || previous->stored.folder != entry.stored.folder;
        if (previous != nullptr) {
            if (newFolder && previous->folderHash == entry.folderHash) {
                return RefuseClash(sources[previous->source], sources[entry.source], false, german);
            }
            if (!newFolder && previous->fileHash == entry.fileHash) {
                return RefuseClash(sources[previous->source], sources[entry.source],
                                   previous->stored.name == entry.stored.name, german);
            }
        }
        if (newFolder) {
            plan.folders.push_back(c_bsaPlannedFolder{entry.stored.folder, entry.folderHash, {}});
            plan.folderNamesLength += entry.stored.folder.size() + 1;
        }
        plan.folders.back().files.push_back(c_bsaPlannedFile{entry.stored.name, entry.fileHash, entry.source});
        plan.fileNamesLength += entry.stored.name.size() + 1;
        plan.fileFlags |= BsaContentFlag(entry.stored.name);
        ++plan.fileCount;
        previous = &entry;
    }
    return true;
}
