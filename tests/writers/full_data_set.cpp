#include "tests/writers/full_data_set.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <system_error>
#include <utility>

#include "tests/fakes/unique_temp_folder.h"
#include "tests/writers/bsa_writer.h"
#include "tests/writers/game_data_writer.h"

namespace fs = std::filesystem;

namespace {

constexpr int kArchiveNifs = 8000;
constexpr int kOtherMeshRecords = 12000;  // animations beside the NIFs: one or two each
constexpr int kNifsPerFolder = 50;
constexpr int kTexturesPerFolder = 40;
constexpr int kLooseBaseTextures = 1000;   // each with its normal and glow map
constexpr int kExtractedArchiveNifs = 800;
constexpr int kLooseNifs = 200;
constexpr std::size_t kTexturePixels = 4096;
constexpr int kLargeTextures = 2000;
constexpr std::size_t kLargeTextureMin = 16 * 1024;
constexpr std::size_t kLargeTextureSpread = 48 * 1024;

// Texture-like bytes that zlib shrinks to about half: a DDS header, then random bytes of
// 12 values, which only the entropy coding shrinks (runs would make level 9 crawl).
std::string TextureBytes(const std::string& name, std::size_t pixels = kTexturePixels)
{
    std::string bytes = TinyDds(name);
    bytes.reserve(bytes.size() + pixels);
    std::uint32_t state = static_cast<std::uint32_t>(std::hash<std::string>{}(name));
    for (std::size_t i = 0; i < pixels; ++i) {
        state = state * 1103515245u + 12345u;
        bytes += static_cast<char>(0x40 + (state >> 24) % 12);
    }
    return bytes;
}

std::string LooseTexture(int index, const char* suffix)
{
    return "textures\\loose\\group" + std::to_string(index / 50) + "\\tex" + std::to_string(index) + suffix + ".dds";
}

std::string Slashed(std::string path)
{
    for (char& c : path) {
        if (c == '\\') {
            c = '/';
        }
    }
    return path;
}

c_fullDataSet::c_archive Write(const std::string& path, const std::vector<std::pair<std::string, std::string>>& files)
{
    // Files are added folder by folder, so the order of adding is the archive order. Each
    // is compressed once, here, to know its stored length.
    c_bsaWriter writer(0x3 | c_bsaWriter::kCompressedByDefault);
    std::vector<std::size_t> lengths;
    for (const auto& [inner, contents] : files) {
        const std::size_t separator = inner.rfind('\\');
        const std::string stored = c_bsaWriter::CompressEntry(contents);
        writer.AddRawFile(inner.substr(0, separator), inner.substr(separator + 1), stored, 0);
        lengths.push_back(stored.size());
    }
    fs::create_directories(fs::path(path).parent_path());
    if (!writer.WriteTo(path)) {
        std::abort();
    }
    c_fullDataSet::c_archive built;
    built.file = path;
    for (std::size_t i = 0; i < files.size(); ++i) {
        built.records.push_back({files[i].first, static_cast<std::uint32_t>(writer.Layout().fileData[i]),
                                 static_cast<std::uint32_t>(lengths[i]),
                                 static_cast<std::uint32_t>(files[i].second.size())});
    }
    return built;
}

std::vector<std::pair<std::string, std::string>> LargeTextures()
{
    std::vector<std::pair<std::string, std::string>> textures;
    for (int i = 0; i < kLargeTextures; ++i) {
        const std::string inner = "textures\\large\\set" + std::to_string(i / kTexturesPerFolder) + "\\tex" +
                                  std::to_string(i) + ".dds";
        const std::size_t pixels = kLargeTextureMin + static_cast<std::size_t>(i) * 7919 % kLargeTextureSpread;
        textures.emplace_back(inner, TextureBytes(inner, pixels));
    }
    return textures;
}

// An archive's records by their paths, for looking up the many records an extraction reads.
struct c_recordIndex {
    std::string file;
    std::map<std::string, const c_fullDataSet::c_archive::c_record*> byPath;
};

c_recordIndex RecordsByPath(const c_fullDataSet::c_archive& archive)
{
    c_recordIndex index{archive.file, {}};
    for (const c_fullDataSet::c_archive::c_record& record : archive.records) {
        index.byPath.emplace(record.path, &record);
    }
    return index;
}

}  // namespace

std::string FullDataSetTexture(int index, const char* suffix)
{
    return "textures\\set" + std::to_string(index / kTexturesPerFolder) + "\\tex" + std::to_string(index) + suffix + ".dds";
}

std::vector<c_fullDataSet::c_output> c_fullDataSet::c_archive::UnpackedInto(const std::string& folder) const
{
    std::vector<c_output> unpacked;
    for (const c_record& record : records) {
        unpacked.push_back({folder + Slashed(record.path), file, record.offset, record.stored, true, record.size});
    }
    return unpacked;
}

c_fullDataSet::c_fullDataSet()
{
    root = MakeUniqueTempFolder();
    if (root.empty()) {
        std::abort();
    }
    game = root + "/Game/Data/";
    work = root + "/Work/Data/";
    temp = root + "/Temp/";
    unpack = root + "/Unpacked/";
    for (const std::string& folder : {game, work, temp, unpack}) {
        fs::create_directories(folder);
    }

    auto nifTextures = [](int nif) {
        return std::vector<std::string>{FullDataSetTexture((2 * nif) % kFullDataSetTextures, ""),
                                        FullDataSetTexture((2 * nif + 1) % kFullDataSetTextures, "")};
    };
    std::vector<std::pair<std::string, std::string>> meshes;
    std::vector<std::string> nifs;  // in archive order
    for (int folder = 0; folder * kNifsPerFolder < kArchiveNifs; ++folder) {
        for (int i = folder * kNifsPerFolder; i < (folder + 1) * kNifsPerFolder && i < kArchiveNifs; ++i) {
            const std::string inner = "meshes\\set" + std::to_string(folder) + "\\mesh" + std::to_string(i);
            nifs.push_back(inner + ".nif");
            meshes.emplace_back(nifs.back(), NifWithTextures(nifTextures(i)));
            for (int other = i; other < kOtherMeshRecords; other += kArchiveNifs) {
                meshes.emplace_back(inner + (other == i ? "_idle.kf" : "_walk.kf"), std::string(200, 'k'));
            }
        }
    }
    meshesArchive = Write(game + "Oblivion - Meshes.bsa", meshes);

    std::vector<std::pair<std::string, std::string>> textures;
    for (int i = 0; i < kFullDataSetTextures; ++i) {
        for (const char* suffix : {"", "_n", "_g"}) {
            if (std::string(suffix) != "_g" || i % 4 == 0) {
                const std::string inner = FullDataSetTexture(i, suffix);
                textures.emplace_back(inner, TextureBytes(inner));
            }
        }
    }
    const c_archive texturesArchive = Write(game + "Oblivion - Textures - Compressed.bsa", textures);
    largeTexturesArchive = Write(root + "/Archives/Large Textures.bsa", LargeTextures());

    for (int i = 0; i < kLooseBaseTextures; ++i) {
        for (const char* suffix : {"", "_n", "_g"}) {
            const std::string relative = LooseTexture(i, suffix);
            WriteLooseFile(game + Slashed(relative), TextureBytes(relative));
        }
    }

    const c_recordIndex meshRecords = RecordsByPath(meshesArchive);
    const c_recordIndex textureRecords = RecordsByPath(texturesArchive);
    auto fromArchive = [&](const std::string& target, const c_recordIndex& records, const std::string& inner) {
        const c_archive::c_record& record = *records.byPath.at(inner);
        outputs.push_back({target, records.file, record.offset, record.stored, true, record.size});
    };
    for (int i = 0; i < kExtractedArchiveNifs; ++i) {
        const std::string& inner = nifs[static_cast<std::size_t>(i)];
        entries.push_back(game + "Oblivion - Meshes:bsa\\" + inner);
        fromArchive(temp + "Oblivion - Meshes/" + Slashed(inner), meshRecords, inner);
        fromArchive(work + Slashed(inner), meshRecords, inner);
        const std::string nifName = "mesh" + std::to_string(i);
        for (int t = 0; t < 2; ++t) {
            const int texture = (2 * i + t) % kFullDataSetTextures;
            for (const char* suffix : {"", "_n", "_g"}) {
                if (std::string(suffix) == "_g" && texture % 4 != 0) {
                    continue;
                }
                const std::string name = FullDataSetTexture(texture, suffix);
                fromArchive(work + nifName + "/" + Slashed(name), textureRecords, name);
                fromArchive(work + Slashed(name), textureRecords, name);
            }
        }
    }
    const auto looseSize = static_cast<std::uint32_t>(TextureBytes("").size());
    for (int i = 0; i < kLooseNifs; ++i) {
        std::vector<std::string> names;
        for (int t = 0; t < 5; ++t) {
            names.push_back(LooseTexture(5 * i + t, ""));
        }
        const std::string relative = "meshes/loose/lmesh" + std::to_string(i) + ".nif";
        const std::string nif = NifWithTextures(names);
        WriteLooseFile(game + relative, nif);
        entries.push_back(game + relative);
        outputs.push_back({work + relative, game + relative, 0, 0, false, static_cast<std::uint32_t>(nif.size())});
        for (int t = 0; t < 5; ++t) {
            for (const char* suffix : {"", "_n", "_g"}) {
                const std::string name = Slashed(LooseTexture(5 * i + t, suffix));
                outputs.push_back({work + "lmesh" + std::to_string(i) + "/" + name, game + name, 0, 0, false, looseSize});
                outputs.push_back({work + name, game + name, 0, 0, false, looseSize});
            }
        }
    }
}

c_fullDataSet::~c_fullDataSet()
{
    std::error_code error;
    fs::remove_all(root, error);
}
