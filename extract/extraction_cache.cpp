#include "extract/extraction_cache.h"

#include <set>
#include <string_view>

#include "extract/extract_job.h"
#include "extract/name_keys.h"
#include "support/path_separator.h"
#include "support/path_status.h"
#include "support/text_1252.h"

namespace {

// The entries of a folder in folder order; none when it cannot be listed.
std::vector<c_listedEntry> ListFolder(const std::string& folder)
{
    std::vector<c_listedEntry> entries;
    ListFolderEntries(folder, entries);
    return entries;
}

// Whether a listed entry is a folder, links followed.
bool IsFolder(const c_listedEntry& entry, const std::string& path)
{
    if (entry.plainFile || entry.plainFolder) {
        return entry.plainFolder;
    }
    const auto status = PathStatus(path);
    return status && status->kind == e_pathKind::Folder;
}

}  // namespace

c_extractionCache::c_archiveIndex& c_extractionCache::Archive(const std::string& archivePath)
{
    std::unique_ptr<c_archiveIndex>& slot = archives[archivePath];
    if (slot) {
        return *slot;
    }
    slot = std::make_unique<c_archiveIndex>();
    c_archiveIndex& index = *slot;
    index.archive = &directories.Open(archivePath);
    ObBsaPosition position;
    std::size_t order = 0;
    while (CObBsaFileRecord* record = index.archive->FindNextFile(position)) {
        const std::string full = record->GetFullPath();
        if (EndsWithNoCase1252(full, "dds")) {
            index.dds[FoldCase1252(full)].push_back(record);
            index.hasDds = true;
        } else if (EndsWithNoCase1252(full, "nif")) {
            index.nif[FoldCase1252(full)].push_back(record);
        } else {
            continue;
        }
        index.order[record] = order++;
    }
    index.place = PlaceHolding(archivePath);
    return index;
}

const std::vector<c_listedEntry>& c_extractionCache::PlaceEntries(std::size_t place)
{
    if (placeEntries.empty()) {
        placeEntries.resize(places.size());
    }
    std::optional<std::vector<c_listedEntry>>& entries = placeEntries[place];
    if (!entries) {
        entries = ListFolder(places[place].folder);
    }
    return *entries;
}

const std::vector<c_extractionCache::c_stackArchive>& c_extractionCache::StackArchives()
{
    if (stackArchives) {
        return *stackArchives;
    }
    stackArchives.emplace();
    std::set<std::string> above;  // the names of the places above
    for (std::size_t place = 0; place < places.size(); ++place) {
        std::set<std::string> here;
        for (const c_listedEntry& item : PlaceEntries(place)) {
            const std::string path = JoinPath(places[place].folder, item.name);
            if (!EndsWithNoCase1252(item.name, ".bsa") || IsFolder(item, path)) {
                continue;
            }
            std::string key = NameKey(item.name);
            if (!above.contains(key)) {
                here.insert(key);
                stackArchives->push_back({std::move(key), path});
            }
        }
        above.merge(here);
    }
    return *stackArchives;
}

const std::string& c_extractionCache::DataArchivePath(const std::string& fileName)
{
    const auto known = archivePaths.find(fileName);
    if (known != archivePaths.end()) {
        return known->second;
    }
    const std::string wanted = NameKey(fileName);
    std::string path = JoinPath(places.back().folder, fileName);
    for (const c_stackArchive& archive : StackArchives()) {
        if (archive.key == wanted) {
            path = archive.path;
            break;
        }
    }
    return archivePaths.emplace(fileName, std::move(path)).first->second;
}

void c_extractionCache::ListLooseTextures()
{
    looseTextures.emplace();
    std::set<c_fileIdentity> visited;
    std::size_t place = 0;
    // Depth first in folder order, as the game's folder is searched; within a place, a
    // folder reached twice through links is listed once.
    auto walk = [&](auto& self, const std::string& folder, const std::string& relative) -> void {
        const auto status = PathStatus(folder);
        if (!status || !visited.insert(status->identity).second) {
            return;
        }
        for (const c_listedEntry& item : ListFolder(folder)) {
            const std::string path = JoinPath(folder, item.name);
            const std::string itemRelative = relative + '/' + item.name;
            if (IsFolder(item, path)) {
                self(self, path, itemRelative);
            } else {
                (*looseTextures)[NameKey(itemRelative)].push_back({path, place});
            }
        }
    };
    for (; place < places.size(); ++place) {
        visited.clear();
        for (const c_listedEntry& item : PlaceEntries(place)) {
            const std::string path = JoinPath(places[place].folder, item.name);
            if (NameKey(item.name) == "textures" && IsFolder(item, path)) {
                walk(walk, path, "textures");
            }
        }
    }
}

const std::vector<c_extractionCache::c_looseFile>* c_extractionCache::LooseFilesNamed(const std::string& texturePath)
{
    // The game's folder search joins names with backslashes only, so a name written with
    // forward slashes never matches a loose file.
    if (texturePath.find('/') != std::string::npos) {
        return nullptr;
    }
    if (!looseTextures) {
        ListLooseTextures();
    }
    const auto found = looseTextures->find(NameKey(DiskForm(texturePath)));
    return found == looseTextures->end() ? nullptr : &found->second;
}

std::optional<c_extractionCache::c_looseFile> c_extractionCache::FindLooseTexture(const std::string& texturePath)
{
    const std::vector<c_looseFile>* files = LooseFilesNamed(texturePath);
    if (files == nullptr) {
        return std::nullopt;
    }
    return files->front();
}

std::optional<c_extractionCache::c_looseFile> c_extractionCache::FindLooseMap(const c_looseFile& foundTexture,
                                                                               const std::string& mapPath)
{
    const std::vector<c_looseFile>* files = LooseFilesNamed(mapPath);
    if (files == nullptr) {
        return std::nullopt;
    }
    // Files of one place are spelt alike up to their names: the walk over the place joined them.
    const auto folderOf = [](const std::string& path) {
        return std::string_view(path).substr(0, path.find_last_of(kPathSeparators));
    };
    const std::string_view folder = folderOf(foundTexture.path);
    for (const c_looseFile& file : *files) {
        if (file.place != foundTexture.place || folderOf(file.path) == folder) {
            return file;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> c_extractionCache::PlaceHolding(const std::string& path) const
{
    for (std::size_t place = 0; place < places.size(); ++place) {
        if (PathStartsWithFolder(path, places[place].folder)) {
            return place;
        }
    }
    return std::nullopt;
}
