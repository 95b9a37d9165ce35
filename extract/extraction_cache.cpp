#include "extract/extraction_cache.h"

#include <filesystem>
#include <set>

#include "extract/extract_job.h"
#include "extract/name_keys.h"
#include "support/folder_listing.h"
#include "support/path_status.h"
#include "support/text_1252.h"
#include "support/utf8_path.h"

namespace fs = std::filesystem;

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
    return index;
}

const std::vector<std::string>& c_extractionCache::DataArchives()
{
    if (!dataArchives) {
        dataArchives.emplace();
        for (const c_listedEntry& item : ListFolder(gameData)) {
            if (EndsWithNoCase1252(item.name, ".bsa") && !IsFolder(item, JoinPath(gameData, item.name))) {
                dataArchives->push_back(item.name);
            }
        }
    }
    return *dataArchives;
}

const std::string& c_extractionCache::DataArchivePath(const std::string& fileName)
{
    const auto known = archivePaths.find(fileName);
    if (known != archivePaths.end()) {
        return known->second;
    }
    const std::string wanted = NameKey(fileName);
    std::string path = JoinPath(gameData, fileName);
    for (const std::string& name : DataArchives()) {
        if (NameKey(name) == wanted) {
            path = JoinPath(gameData, name);
            break;
        }
    }
    return archivePaths.emplace(fileName, std::move(path)).first->second;
}

void c_extractionCache::ListLooseTextures()
{
    looseTextures.emplace();
    std::set<c_fileIdentity> visited;
    // Depth first in folder order, as the game's folder is searched; a folder reached
    // twice through links is listed once.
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
                (*looseTextures)[NameKey(itemRelative)].push_back(path);
            }
        }
    };
    for (const c_listedEntry& item : ListFolder(gameData)) {
        const std::string path = JoinPath(gameData, item.name);
        if (NameKey(item.name) == "textures" && IsFolder(item, path)) {
            walk(walk, path, "textures");
        }
    }
}

const std::vector<std::string>* c_extractionCache::LooseFilesNamed(const std::string& texturePath)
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

std::optional<std::string> c_extractionCache::FindLooseTexture(const std::string& texturePath)
{
    const std::vector<std::string>* files = LooseFilesNamed(texturePath);
    if (files == nullptr) {
        return std::nullopt;
    }
    return files->front();
}

std::optional<std::string> c_extractionCache::FindLooseMap(const std::string& foundTexture, const std::string& mapPath)
{
    const std::vector<std::string>* files = LooseFilesNamed(mapPath);
    if (files == nullptr) {
        return std::nullopt;
    }
    const fs::path folder = PathFromUtf8(foundTexture).parent_path();
    for (const std::string& file : *files) {
        if (PathFromUtf8(file).parent_path() == folder) {
            return file;
        }
    }
    return std::nullopt;
}
