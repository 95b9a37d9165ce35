/*
 * Lists a folder's entries in the order of ComesBeforeInFolder by sorting indices instead of the
 * entries themselves.
 */
#include "support/folder_listing.h"

#include <algorithm>
#include <numeric>
#include <system_error>

#include "support/name_order.h"
#include "support/utf8_path.h"

std::vector<std::filesystem::directory_entry> FolderEntriesInOrder(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::directory_entry> found;
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, std::filesystem::directory_options::skip_permission_denied, error);
    // A folder that cannot be opened gives an empty list; a step that fails ends the loop and
    // keeps the entries found before it.
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        found.push_back(*it);
        names.push_back(Utf8FromPath(it->path().filename()));
    }
    // The names are made once; the entries move into their places at the end.
    std::vector<std::size_t> order(found.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&names](std::size_t a, std::size_t b) { return ComesBeforeInFolder(names[a], names[b]); });
    std::vector<std::filesystem::directory_entry> entries;
    entries.reserve(found.size());
    for (const std::size_t index : order) {
        // An order of 2, 0, 1 puts found[2] first; as each index occurs once, no entry is moved
        // from twice.
        entries.push_back(std::move(found[index]));
    }
    return entries;
}
