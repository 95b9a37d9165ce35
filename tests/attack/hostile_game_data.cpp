#include "tests/attack/hostile_game_data.h"

#include <array>

#include "support/text_1252.h"
#include "tests/attack/hostile_names.h"

namespace {

enum e_archive : std::size_t { kMeshes, kTextures, kAddOnMeshes, kAddOnTextures, kMod, kArchiveCount };

const std::array<const char*, kMod> kGameArchives{
    "Oblivion - Meshes.bsa", "Oblivion - Textures - Compressed.bsa", "DLCShiveringIsles - Meshes.bsa",
    "DLCShiveringIsles - Textures.bsa"};

// Where a texture and its maps lie.
enum class e_place { loose, mainArchive, addOnArchive, modArchive, nifsArchive, nowhere };

// The name a map is looked up by: the suffix before the last four characters.
std::string MapName(const std::string& texture, const std::string& suffix)
{
    const std::size_t cut = texture.size() >= 4 ? texture.size() - 4 : 0;
    return texture.substr(0, cut) + suffix + texture.substr(cut);
}

// A texture name as the mesh reader hands it on: a leading backslash and the blanks
// around the rest taken off.
std::string LookedUpName(const std::string& texture)
{
    if (texture.empty() || texture.front() != '\\') {
        return texture;
    }
    const char* const blanks = " \t\n\v\f\r";
    const std::size_t first = texture.find_first_not_of(blanks, 1);
    if (first == std::string::npos) {
        return {};
    }
    return texture.substr(first, texture.find_last_not_of(blanks) - first + 1);
}

// The relative path on disk; empty when a part is "." or "..", which no file can be named.
std::string DiskPath(const std::string& path)
{
    std::string disk = Utf8FromWindows1252(path);
    for (char& c : disk) {
        c = c == '\\' ? '/' : c;
    }
    std::size_t start = 0;
    while (start <= disk.size()) {
        std::size_t end = disk.find('/', start);
        end = end == std::string::npos ? disk.size() : end;
        const std::string part = disk.substr(start, end - start);
        if (part == "." || part == "..") {
            return {};
        }
        start = end + 1;
    }
    return disk;
}

class c_builder {
public:
    explicit c_builder(c_choices& from) : choices(from) {}

    c_hostileGameData Build()
    {
        archives[kMod].fileName = choices.OneOf(ModArchiveFileNames());
        for (std::size_t nifs = 1 + choices.Below(3); nifs > 0; --nifs) {
            AddNif();
        }
        for (c_hostileGameData::c_archive& archive : archives) {
            if (!archive.files.empty()) {
                data.archives.push_back(std::move(archive));
            }
        }
        return std::move(data);
    }

private:
    void AddNif()
    {
        std::vector<std::string> textures;
        for (std::size_t count = 1 + choices.Below(3); count > 0; --count) {
            textures.push_back(HostileTexturePath(choices));
        }
        const std::string path = HostileMeshPath(choices);
        const std::string contents = NifWithTextures(textures);
        const std::size_t place = choices.Below(4);
        const std::size_t nifsArchive = place == 1 ? kMeshes : place == 2 ? kAddOnMeshes : kMod;
        if (place == 0) {
            data.looseFiles.push_back({path, contents});
        } else {
            archives[nifsArchive].files.push_back({path, contents, choices.Below(2) == 0});
        }
        for (const std::string& texture : textures) {
            AddTexture(LookedUpName(texture), static_cast<e_place>(choices.Below(6)), nifsArchive);
        }
    }

    void AddTexture(const std::string& name, e_place place, std::size_t nifsArchive)
    {
        const std::string names[] = {name, MapName(name, "_n"), MapName(name, "_g")};
        for (const std::string& file : names) {
            if (choices.Below(4) == 0) {
                continue;
            }
            const std::string contents = TinyDds(file);
            switch (place) {
            case e_place::loose: data.looseFiles.push_back({file, contents}); break;
            case e_place::mainArchive: Put(kTextures, file, contents); break;
            case e_place::addOnArchive: Put(kAddOnTextures, file, contents); break;
            case e_place::modArchive: Put(kMod, file, contents); break;
            case e_place::nifsArchive: Put(nifsArchive, file, contents); break;
            case e_place::nowhere: break;
            }
        }
    }

    void Put(std::size_t archive, const std::string& path, const std::string& contents)
    {
        archives[archive].files.push_back({path, contents, choices.Below(2) == 0});
    }

    c_choices& choices;
    std::array<c_hostileGameData::c_archive, kArchiveCount> archives{
        c_hostileGameData::c_archive{kGameArchives[kMeshes], {}}, {kGameArchives[kTextures], {}},
        {kGameArchives[kAddOnMeshes], {}}, {kGameArchives[kAddOnTextures], {}}, {}};
    c_hostileGameData data;
};

}  // namespace

c_hostileGameData MakeHostileGameData(c_choices& choices)
{
    return c_builder(choices).Build();
}

void WriteHostileGameData(const c_hostileGameData& data, const std::string& dataFolder)
{
    const std::vector<std::string> paths = ArchivePaths(data, dataFolder);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        WriteArchive(paths[i], data.archives[i].files);
    }
    for (const c_hostileGameData::c_looseFile& file : data.looseFiles) {
        const std::string disk = DiskPath(file.path);
        if (!disk.empty()) {
            WriteLooseFile(dataFolder + "/" + disk, file.contents);
        }
    }
}

std::vector<std::string> ArchivePaths(const c_hostileGameData& data, const std::string& dataFolder)
{
    std::vector<std::string> paths;
    for (const c_hostileGameData::c_archive& archive : data.archives) {
        paths.push_back(dataFolder + "/" + Utf8FromWindows1252(archive.fileName));
    }
    return paths;
}
