#include "tests/writers/game_data_writer.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "tests/writers/bsa_writer.h"
#include "support/utf8_path.h"

namespace {

void PutU32(std::string& bytes, std::size_t position, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes[position + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

}  // namespace

std::string NifWithTextures(const std::vector<std::string>& textures, c_nifWriter::c_version version)
{
    c_nifWriter nif(version);
    const int root = nif.Node({});
    std::vector<std::int32_t> shapes;
    for (const std::string& texture : textures) {
        shapes.push_back(nif.Shape({nif.Texturing(nif.Source(texture))}));
    }
    nif.SetChildren(root, shapes);
    const std::vector<std::uint8_t> bytes = nif.Bytes();
    return std::string(bytes.begin(), bytes.end());
}

std::string TinyDds(std::string_view tag)
{
    constexpr std::uint32_t kSide = 4;
    std::string dds(128, '\0');
    dds.replace(0, 4, "DDS ");
    PutU32(dds, 4, 124);                  // header size
    PutU32(dds, 8, 0x1 | 0x2 | 0x4 | 0x8 | 0x1000);  // caps, height, width, pitch, pixel format
    PutU32(dds, 12, kSide);
    PutU32(dds, 16, kSide);
    PutU32(dds, 20, kSide * 4);           // pitch
    const std::size_t tagLength = std::min<std::size_t>(tag.size(), 44);
    dds.replace(32, tagLength, tag.substr(0, tagLength));  // reserved words
    PutU32(dds, 76, 32);                  // pixel format size
    PutU32(dds, 80, 0x41);                // RGB with alpha
    PutU32(dds, 88, 32);                  // bits per pixel
    PutU32(dds, 92, 0x00FF0000);
    PutU32(dds, 96, 0x0000FF00);
    PutU32(dds, 100, 0x000000FF);
    PutU32(dds, 104, 0xFF000000);
    PutU32(dds, 108, 0x1000);             // texture
    std::uint32_t colour = 2166136261u;
    for (const char c : tag) {
        colour = (colour ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    colour |= 0xFF000000;
    std::string pixel(4, '\0');
    PutU32(pixel, 0, colour);
    for (std::uint32_t i = 0; i < kSide * kSide; ++i) {
        dds += pixel;
    }
    return dds;
}

bool WriteArchive(const std::string& path, const std::vector<c_archivedFile>& files)
{
    c_bsaWriter writer(0x3 | c_bsaWriter::kCompressedByDefault);
    for (const c_archivedFile& file : files) {
        const std::size_t separator = file.path.rfind('\\');
        const std::string folder = separator == std::string::npos ? std::string() : file.path.substr(0, separator);
        const std::string name = separator == std::string::npos ? file.path : file.path.substr(separator + 1);
        writer.AddFile(folder, name, file.contents, file.compressed);
    }
    std::error_code error;
    std::filesystem::create_directories(PathFromUtf8(path).parent_path(), error);
    return writer.WriteTo(path);
}

bool WriteLooseFile(const std::string& path, std::string_view contents)
{
    std::error_code error;
    std::filesystem::create_directories(PathFromUtf8(path).parent_path(), error);
    std::ofstream out(PathFromUtf8(path), std::ios::binary);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    return static_cast<bool>(out.flush());
}
