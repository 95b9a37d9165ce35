#include "extract/extraction_cache.h"

#include <filesystem>
#include <set>
#include <string_view>
#include <system_error>

#include "extract/extract_job.h"
#include "extract/name_keys.h"
#include "support/path_separator.h"
#include "support/path_status.h"
#include "support/text_1252.h"
#include "support/utf8_path.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::directory_entry> ListFolder(const fs::path& folder)
{
    std::vector<fs::directory_entry> items;
    std::error_code error;
    fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        items.push_back(*it);
    }
    return items;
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

const std::vector<std::filesystem::directory_entry>& c_extractionCache::PlaceEntries(std::size_t place)
{
    if (placeEntries.empty()) {
        placeEntries.resize(places.size());
    }
    std::optional<std::vector<fs::directory_entry>>& entries = placeEntries[place];
    if (!entries) {
        entries = ListFolder(PathFromUtf8(places[place].folder));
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
        for (const fs::directory_entry& item : PlaceEntries(place)) {
            std::error_code error;
            const std::string name = Utf8FromPath(item.path().filename());
            if (item.is_directory(error) || !EndsWithNoCase1252(name, ".bsa")) {
                continue;
            }
            std::string key = NameKey(name);
            if (!above.contains(key)) {
                here.insert(key);
                stackArchives->push_back({std::move(key), JoinPath(places[place].folder, name)});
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
    // Depth first in listing order, as the game's folder is searched; within a place, a
    // folder reached twice through links is listed once.
    auto walk = [&](auto& self, const fs::path& folder, const std::string& relative) -> void {
        const auto status = PathStatus(Utf8FromPath(folder));
        if (!status || !visited.insert(status->identity).second) {
            return;
        }
        for (const fs::directory_entry& item : ListFolder(folder)) {
            const std::string name = Utf8FromPath(item.path().filename());
            const std::string itemRelative = relative + '/' + name;
            std::error_code error;
            if (item.is_directory(error)) {
                self(self, item.path(), itemRelative);
            } else {
                (*looseTextures)[NameKey(itemRelative)].push_back({Utf8FromPath(item.path()), place});
            }
        }
    };
    for (; place < places.size(); ++place) {
        visited.clear();
        for (const fs::directory_entry& item : PlaceEntries(place)) {
            std::error_code error;
            const std::string name = Utf8FromPath(item.path().filename());
            if (item.is_directory(error) && NameKey(name) == "textures") {
                walk(walk, item.path(), "textures");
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
