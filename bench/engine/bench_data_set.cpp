#include "bench/engine/bench_data_set.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>

#include "tests/writers/bsa_writer.h"
#include "tests/writers/game_data_writer.h"

namespace fs = std::filesystem;

namespace {

constexpr int kArchiveNifs = 11000;
constexpr int kOtherMeshRecords = 9000;
constexpr int kNifsPerFolder = 50;
constexpr int kBaseTextures = 8000;        // each with its normal map; every fourth with a glow map
constexpr int kTexturesPerFolder = 40;
constexpr int kLooseBaseTextures = 1000;   // each with its normal and glow map
constexpr int kExtractedArchiveNifs = 800;
constexpr int kLooseNifs = 200;
constexpr std::size_t kTexturePixels = 4096;

// Texture-like bytes that zlib shrinks to about half.
std::string TextureBytes(const std::string& name)
{
    std::string bytes = TinyDds(name);
    std::uint32_t state = static_cast<std::uint32_t>(std::hash<std::string>{}(name));
    for (std::size_t i = 0; i < kTexturePixels; ++i) {
        state = state * 1103515245u + 12345u;
        bytes += static_cast<char>(i % 2 == 0 ? (state >> 24) : (i % 64));
    }
    return bytes;
}

std::string ArchiveTexture(int index, const char* suffix)
{
    return "textures\\set" + std::to_string(index / kTexturesPerFolder) + "\\tex" + std::to_string(index) + suffix + ".dds";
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

// An archive written by the writer, with the place of each record's stored bytes.
struct c_builtArchive {
    struct c_record {
        std::uint32_t offset;
        std::uint32_t stored;
    };
    std::map<std::string, c_record> records;
};

c_builtArchive Write(const std::string& path, const std::vector<std::pair<std::string, std::string>>& files)
{
    // Files are added folder by folder, so the order of adding is the archive order.
    c_bsaWriter writer(0x3 | c_bsaWriter::kCompressedByDefault);
    std::vector<std::size_t> lengths;
    for (const auto& [inner, contents] : files) {
        const std::size_t separator = inner.rfind('\\');
        writer.AddFile(inner.substr(0, separator), inner.substr(separator + 1), contents, true);
        lengths.push_back(c_bsaWriter::CompressEntry(contents).size());
    }
    if (!writer.WriteTo(path)) {
        std::abort();
    }
    c_builtArchive built;
    for (std::size_t i = 0; i < files.size(); ++i) {
        built.records[files[i].first] = {static_cast<std::uint32_t>(writer.Layout().fileData[i]),
                                         static_cast<std::uint32_t>(lengths[i])};
    }
    return built;
}

}  // namespace

c_benchDataSet::c_benchDataSet()
{
    std::string pattern = (fs::temp_directory_path() / "quillmere-engine-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    root = pattern;
    game = root + "/Game/Data/";
    work = root + "/Work/Data/";
    temp = root + "/Temp/";
    fs::create_directories(game);
    fs::create_directories(work);
    fs::create_directories(temp);

    auto nifTextures = [](int nif) {
        return std::vector<std::string>{ArchiveTexture((2 * nif) % kBaseTextures, ""),
                                        ArchiveTexture((2 * nif + 1) % kBaseTextures, "")};
    };
    std::vector<std::pair<std::string, std::string>> meshes;
    for (int folder = 0; folder * kNifsPerFolder < kArchiveNifs; ++folder) {
        for (int i = folder * kNifsPerFolder; i < (folder + 1) * kNifsPerFolder && i < kArchiveNifs; ++i) {
            const std::string inner = "meshes\\set" + std::to_string(folder) + "\\mesh" + std::to_string(i);
            meshes.emplace_back(inner + ".nif", NifWithTextures(nifTextures(i)));
            if (i < kOtherMeshRecords) {
                meshes.emplace_back(inner + ".kf", std::string(200, 'k'));
            }
        }
    }
    meshesArchive = game + "Oblivion - Meshes.bsa";
    const c_builtArchive builtMeshes = Write(meshesArchive, meshes);

    std::vector<std::pair<std::string, std::string>> textures;
    for (int i = 0; i < kBaseTextures; ++i) {
        for (const char* suffix : {"", "_n", "_g"}) {
            if (std::string(suffix) != "_g" || i % 4 == 0) {
                const std::string inner = ArchiveTexture(i, suffix);
                textures.emplace_back(inner, TextureBytes(inner));
            }
        }
    }
    const std::string texturesArchive = game + "Oblivion - Textures - Compressed.bsa";
    const c_builtArchive builtTextures = Write(texturesArchive, textures);

    for (int i = 0; i < kLooseBaseTextures; ++i) {
        for (const char* suffix : {"", "_n", "_g"}) {
            const std::string relative = LooseTexture(i, suffix);
            WriteLooseFile(game + Slashed(relative), TextureBytes(relative));
        }
    }

    auto fromArchive = [&](const std::string& target, const std::string& archive, const c_builtArchive& built,
                           const std::string& inner) {
        const c_builtArchive::c_record& record = built.records.at(inner);
        outputs.push_back({target, archive, record.offset, record.stored, true});
    };
    for (int i = 0; i < kExtractedArchiveNifs; ++i) {
        const std::string inner = meshes[static_cast<std::size_t>(2 * i)].first;
        entries.push_back(game + "Oblivion - Meshes:bsa\\" + inner);
        fromArchive(temp + "Oblivion - Meshes/" + Slashed(inner), meshesArchive, builtMeshes, inner);
        fromArchive(work + Slashed(inner), meshesArchive, builtMeshes, inner);
        const std::string nifName = "mesh" + std::to_string(i);
        for (int t = 0; t < 2; ++t) {
            const int texture = (2 * i + t) % kBaseTextures;
            for (const char* suffix : {"", "_n", "_g"}) {
                if (std::string(suffix) == "_g" && texture % 4 != 0) {
                    continue;
                }
                const std::string name = ArchiveTexture(texture, suffix);
                fromArchive(work + nifName + "/" + Slashed(name), texturesArchive, builtTextures, name);
                fromArchive(work + Slashed(name), texturesArchive, builtTextures, name);
            }
        }
    }
    for (int i = 0; i < kLooseNifs; ++i) {
        std::vector<std::string> names;
        for (int t = 0; t < 5; ++t) {
            names.push_back(LooseTexture(5 * i + t, ""));
        }
        const std::string relative = "meshes/loose/lmesh" + std::to_string(i) + ".nif";
        WriteLooseFile(game + relative, NifWithTextures(names));
        entries.push_back(game + relative);
        outputs.push_back({work + relative, game + relative});
        for (int t = 0; t < 5; ++t) {
            for (const char* suffix : {"", "_n", "_g"}) {
                const std::string name = Slashed(LooseTexture(5 * i + t, suffix));
                outputs.push_back({work + "lmesh" + std::to_string(i) + "/" + name, game + name});
                outputs.push_back({work + name, game + name});
            }
        }
    }
}

c_benchDataSet::~c_benchDataSet()
{
    std::error_code error;
    fs::remove_all(root, error);
}
