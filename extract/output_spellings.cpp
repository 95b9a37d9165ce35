#include "extract/output_spellings.h"

#include <vector>

#include "support/folder_listing.h"
#include "support/name_order.h"
#include "support/path_separator.h"

namespace {

// As the safe path builder joins: an empty root stands for the current folder.
void AppendPart(std::string& path, const std::string& part)
{
    if (!path.empty() && !IsPathSeparator(path.back())) {
        path += kPathSeparator;
    }
    path += part;
}

}  // namespace

c_outputSpellings::c_folder& c_outputSpellings::Enter(std::unique_ptr<c_folder>& folder, const std::string& path,
                                                      bool onDisk)
{
    if (folder) {
        return *folder;
    }
    folder = std::make_unique<c_folder>();
    // A folder the run makes holds only what the run claims; one that may be there already
    // is read once, in folder order, so that of two twins side by side on a file system
    // that tells case apart the same one is taken on every machine.
    if (onDisk) {
        std::vector<c_listedEntry> entries;
        ListFolderEntries(path, entries);
        for (c_listedEntry& entry : entries) {
            const std::string key = FolderNameKey(entry.name);
            folder->names.try_emplace(key, c_name{std::move(entry.name), true, nullptr});
        }
    }
    return *folder;
}

void c_outputSpellings::Resolve(const std::string& root, c_pathBelow& below)
{
    if (!below) {
        return;
    }
    std::string path = root;
    c_folder* folder = &Enter(roots[root], root, true);
    bool changed = false;
    for (std::size_t index = 0; index < below.parts.size(); ++index) {
        std::string& part = below.parts[index];
        c_name& name = folder->names.try_emplace(FolderNameKey(part), c_name{part, false, nullptr}).first->second;
        if (name.spelling != part) {
            part = name.spelling;
            changed = true;
        }
        AppendPart(path, part);
        if (index + 1 < below.parts.size()) {
            folder = &Enter(name.child, path, name.onDisk);
        }
    }
    if (changed) {
        below.path = std::move(path);
    }
}
