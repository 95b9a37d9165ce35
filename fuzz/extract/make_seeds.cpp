// Writes the seed inputs of the extraction fuzz target into the folder given as argument:
// generated game folders, picked until each climbing part, mesh name and archive name is
// used by one of them, and one whose NIF copy climbs into the system's temporary folder.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/attack/choices.h"
#include "tests/attack/hostile_game_data.h"
#include "tests/attack/hostile_names.h"

namespace {

constexpr std::uint64_t kMostSeeds = 20000000;

std::vector<std::string> Split(const std::string& path)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("\\/", start);
        end = end == std::string::npos ? path.size() : end;
        parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Every part of every name in the folder.
std::set<std::string> PartsOf(const c_hostileGameData& data)
{
    std::set<std::string> parts;
    auto add = [&parts](const std::string& path) {
        for (std::string& part : Split(path)) {
            parts.insert(std::move(part));
        }
    };
    for (const c_hostileGameData::c_archive& archive : data.archives) {
        add(archive.fileName);
        for (const c_archivedFile& file : archive.files) {
            add(file.path);
        }
    }
    for (const c_hostileGameData::c_looseFile& file : data.looseFiles) {
        add(file.path);
    }
    return parts;
}

// ".." with spaces around it, which only the trimming of a level turns into "..".
bool IsSpacedDots(const std::string& part)
{
    const std::size_t first = part.find_first_not_of(' ');
    return part != ".." && first != std::string::npos && part.substr(first, part.find_last_not_of(' ') + 1 - first) == "..";
}

// An archive named like that, holding a NIF below three such parts: the NIF's copy in
// the temporary folder, four levels below the system's temporary folder, lands there.
bool ReachesSystemTemporaryFolder(const c_hostileGameData& data)
{
    for (const c_hostileGameData::c_archive& archive : data.archives) {
        if (!IsSpacedDots(archive.fileName.substr(0, archive.fileName.size() - 4))) {
            continue;
        }
        for (const c_archivedFile& file : archive.files) {
            const std::vector<std::string> parts = Split(file.path);
            const bool nif = file.path.size() > 4 && (file.path.ends_with(".nif") || file.path.ends_with(".NIF"));
            if (nif && parts.size() >= 4 && IsSpacedDots(parts[0]) && IsSpacedDots(parts[1]) && IsSpacedDots(parts[2])) {
                return true;
            }
        }
    }
    return false;
}

bool Write(const std::string& path, const std::string& bytes)
{
    return static_cast<bool>(std::ofstream(path, std::ios::binary) << bytes);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: extract_fuzz_seeds FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::set<std::string> wanted(ClimbingParts().begin(), ClimbingParts().end());
    wanted.insert(NifFileNames().begin(), NifFileNames().end());
    wanted.insert(ModArchiveFileNames().begin(), ModArchiveFileNames().end());
    int written = 0;
    for (std::uint64_t seed = 0; !wanted.empty() && seed < kMostSeeds; ++seed) {
        c_seededChoices choices(seed);
        bool usesWanted = false;
        for (const std::string& part : PartsOf(MakeHostileGameData(choices))) {
            usesWanted = wanted.erase(part) > 0 || usesWanted;
        }
        if (usesWanted) {
            char name[32];
            std::snprintf(name, sizeof name, "/seed-%02d", written++);
            Write(folder + name, choices.Bytes());
        }
    }
    for (const std::string& part : wanted) {
        std::fprintf(stderr, "no seed uses '%s'\n", Printable(part).c_str());
    }
    bool deepest = false;
    for (std::uint64_t seed = 0; !deepest && seed < kMostSeeds; ++seed) {
        c_seededChoices choices(seed);
        deepest = ReachesSystemTemporaryFolder(MakeHostileGameData(choices)) && Write(folder + "/deepest", choices.Bytes());
    }
    if (!deepest) {
        std::fprintf(stderr, "no seed climbs into the system's temporary folder\n");
    }
    return wanted.empty() && deepest ? 0 : 1;
}
