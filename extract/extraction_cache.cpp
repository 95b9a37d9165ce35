#include "extract/extraction_cache.h"

#include <filesystem>
#include <set>
#include <system_error>

#include "extract/extract_job.h"
#include "extract/name_keys.h"
#include "support/folder_listing.h"
#include "support/path_status.h"
#include "support/text_1252.h"
#include "support/utf8_path.h"

namespace fs = std::filesystem;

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
        for (const fs::directory_entry& item : FolderEntriesInOrder(PathFromUtf8(gameData))) {
            std::error_code error;
            const std::string name = Utf8FromPath(item.path().filename());
            if (!item.is_directory(error) && EndsWithNoCase1252(name, ".bsa")) {
                dataArchives->push_back(name);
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
    auto walk = [&](auto& self, const fs::path& folder, const std::string& relative) -> void {
        const auto status = PathStatus(Utf8FromPath(folder));
        if (!status || !visited.insert(status->identity).second) {
            return;
        }
        for (const fs::directory_entry& item : FolderEntriesInOrder(folder)) {
            const std::string name = Utf8FromPath(item.path().filename());
            const std::string itemRelative = relative + '/' + name;
            std::error_code error;
            if (item.is_directory(error)) {
                self(self, item.path(), itemRelative);
            } else {
                (*looseTextures)[NameKey(itemRelative)].push_back(Utf8FromPath(item.path()));
            }
        }
    };
    for (const fs::directory_entry& item : FolderEntriesInOrder(PathFromUtf8(gameData))) {
        std::error_code error;
        const std::string name = Utf8FromPath(item.path().filename());
        if (item.is_directory(error) && NameKey(name) == "textures") {
            walk(walk, item.path(), "textures");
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
