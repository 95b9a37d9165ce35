#include "app/unique_folders.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include "support/utf8_path.h"

namespace {

std::string Place(const std::string& folder)
{
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(PathFromUtf8(folder), error);
    return error ? folder : Utf8FromPath(canonical);
}

}  // namespace

bool c_uniqueFolders::Add(const std::string& folder)
{
    std::string place = Place(folder);
    if (std::find(places.begin(), places.end(), place) != places.end()) {
        return false;
    }
    places.push_back(std::move(place));
    folders.push_back(folder);
    return true;
}
