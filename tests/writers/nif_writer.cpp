#include "tests/writers/nif_writer.h"

#include "support/utf8_path.h"
#include <fstream>

namespace {

constexpr std::uint32_t Version(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
{
    return (a << 24) | (b << 16) | (c << 8) | d;
}

std::string VersionText(std::uint32_t version)
{
    return std::to_string(version >> 24) + "." + std::to_string((version >> 16) & 0xFF) + "." +
           std::to_string((version >> 8) & 0xFF) + "." + std::to_string(version & 0xFF);
}

}  // namespace

// Little-endian output, with the header's string table for versions that index strings.
class c_nifWriter::c_out {
public:
    explicit c_out(std::uint32_t version) : m_version(version) {}
    std::vector<std::uint8_t> bytes;
    std::vector<std::string> strings;

    void U8(std::uint32_t value) { bytes.push_back(static_cast<std::uint8_t>(value)); }
    void U16(std::uint32_t value)
    {
        U8(value & 0xFF);
        U8((value >> 8) & 0xFF);
    }
    void U32(std::uint32_t value)
    {
        U16(value & 0xFFFF);
        U16(value >> 16);
    }
    void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
    void F32(float value)
    {
        std::uint32_t bits = 0;
        static_assert(sizeof bits == sizeof value);
        __builtin_memcpy(&bits, &value, sizeof bits);
        U32(bits);
    }
    void Append(const std::vector<std::uint8_t>& more) { bytes.insert(bytes.end(), more.begin(), more.end()); }
    void SizedString(const std::string& text)
    {
        U32(static_cast<std::uint32_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    // Length-prefixed up to 20.0.0.5, an index into the header's table later.
    void String(const std::string& text)
    {
        if (m_version <= Version(20, 0, 0, 5)) {
            SizedString(text);
            return;
        }
        strings.push_back(text);
        U32(static_cast<std::uint32_t>(strings.size() - 1));
    }

private:
    std::uint32_t m_version;
};

int c_nifWriter::Add(c_block block)
{
    m_blocks.push_back(std::move(block));
    return static_cast<int>(m_blocks.size() - 1);
}

int c_nifWriter::Node(std::vector<std::int32_t> children, std::vector<std::int32_t> properties, std::string type)
{
    c_block block{e_kind::Node, std::move(type)};
    block.links = std::move(children);
    block.properties = std::move(properties);
    return Add(std::move(block));
}

int c_nifWriter::Shape(std::vector<std::int32_t> properties, std::string type)
{
    c_block block{e_kind::Shape, std::move(type)};
    block.links = std::move(properties);
    return Add(std::move(block));
}

int c_nifWriter::Texturing(std::optional<std::int32_t> base, std::uint32_t textureCount, std::optional<std::int32_t> glow,
                           std::string type)
{
    c_block block{e_kind::Texturing, std::move(type)};
    block.base = base;
    block.glow = glow;
    block.textureCount = textureCount;
    return Add(std::move(block));
}

int c_nifWriter::Source(std::string fileName, bool external, std::int32_t pixelData)
{
    c_block block{e_kind::Source, "NiSourceTexture"};
    block.fileName = std::move(fileName);
    block.external = external;
    block.pixelData = pixelData;
    return Add(std::move(block));
}

int c_nifWriter::PixelData(std::uint32_t width, std::uint32_t height)
{
    c_block block{e_kind::PixelData, "NiPixelData"};
    block.width = width;
    block.height = height;
    return Add(std::move(block));
}

int c_nifWriter::Material()
{
    return Add(c_block{e_kind::Material, "NiMaterialProperty"});
}

int c_nifWriter::Raw(std::string type, std::vector<std::uint8_t> body)
{
    c_block block{e_kind::Raw, std::move(type)};
    block.raw = std::move(body);
    return Add(std::move(block));
}

void c_nifWriter::SetChildren(int node, std::vector<std::int32_t> children)
{
    m_blocks.at(static_cast<std::size_t>(node)).links = std::move(children);
}

void c_nifWriter::WriteObjectNet(c_out& out) const
{
    out.String("object");
    out.U32(0);   // extra data
    out.I32(-1);  // controller
}

void c_nifWriter::WriteAVObject(c_out& out, const std::vector<std::int32_t>& properties) const
{
    WriteObjectNet(out);
    if (m_version.bsVersion > 26) {
        out.U32(14);
    } else {
        out.U16(14);
    }
    for (int i = 0; i < 3; ++i) {
        out.F32(0.0F);
    }
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            out.F32(row == column ? 1.0F : 0.0F);
        }
    }
    out.F32(1.0F);
    if (m_version.bsVersion <= 34) {
        out.U32(static_cast<std::uint32_t>(properties.size()));
        for (const std::int32_t property : properties) {
            out.I32(property);
        }
    }
    out.I32(-1);  // collision object
}

void c_nifWriter::WriteTexDesc(c_out& out, std::int32_t source) const
{
    const std::uint32_t v = m_version.version;
    out.I32(source);
    if (v <= Version(20, 0, 0, 5)) {
        out.U32(3);  // clamp
        out.U32(2);  // filter
        out.U32(0);  // UV set
    } else {
        out.U16(0x3200);  // clamp and filter flags
    }
    if (v <= Version(10, 4, 0, 1)) {
        out.U16(0);       // PS2 L
        out.U16(0xFFB5);  // PS2 K
    }
    if (v >= Version(10, 1, 0, 0)) {
        out.U8(0);  // no texture transform
    }
}

void c_nifWriter::WriteSource(c_out& out, const c_block& block) const
{
    const std::uint32_t v = m_version.version;
    const bool embedded = !block.external && block.pixelData >= 0;
    WriteObjectNet(out);
    out.U8(block.external ? 1 : 0);
    if (block.external) {
        out.String(block.fileName);
    } else if (v <= Version(10, 0, 1, 3)) {
        out.U8(embedded ? 1 : 0);  // internal data
    } else if (v >= Version(10, 1, 0, 0)) {
        out.String(block.fileName);
    }
    if (v >= Version(10, 1, 0, 0) || (!block.external && (embedded || v >= Version(10, 0, 1, 4)))) {
        out.I32(block.external ? -1 : block.pixelData);
    }
    out.U32(6);  // pixel layout
    out.U32(1);  // mipmaps
    out.U32(3);  // alpha format
    out.U8(1);   // static
    if (v >= Version(10, 1, 0, 103)) {
        out.U8(1);
    }
    if (v >= Version(20, 2, 0, 4)) {
        out.U8(0);
    }
}

void c_nifWriter::WritePixelData(c_out& out, const c_block& block) const
{
    const std::uint32_t v = m_version.version;
    constexpr std::uint32_t kBitsPerPixel = 32;
    out.U32(1);  // RGBA
    if (v <= Version(10, 4, 0, 1)) {
        for (const std::uint32_t mask : {0x000000FFU, 0x0000FF00U, 0x00FF0000U, 0xFF000000U}) {
            out.U32(mask);
        }
        out.U32(kBitsPerPixel);
        out.Append({129, 8, 130, 32, 0, 65, 12, 0});  // fast compare of 32-bit RGBA
        if (v >= Version(10, 1, 0, 0)) {
            out.U32(0);  // tiling
        }
    } else {
        out.U8(kBitsPerPixel);
        out.U32(0);  // renderer hint
        out.U32(0);  // extra data
        out.U8(0);   // flags
        out.U32(0);  // tiling
        if (v >= Version(20, 3, 0, 4)) {
            out.U8(0);  // sRGB
        }
        for (std::uint32_t channel = 0; channel < 4; ++channel) {
            out.U32(channel);  // red, green, blue, alpha
            out.U32(0);        // normalised integer
            out.U8(8);         // bits
            out.U8(0);         // unsigned
        }
    }
    const std::uint32_t bytes = block.width * block.height * 4;
    out.I32(-1);  // palette
    out.U32(1);   // mipmaps
    out.U32(4);   // bytes per pixel
    out.U32(block.width);
    out.U32(block.height);
    out.U32(0);  // offset
    out.U32(bytes);
    if (v >= Version(10, 4, 0, 2)) {
        out.U32(1);  // faces
    }
    out.Append(std::vector<std::uint8_t>(bytes, 0x7F));
}

void c_nifWriter::WriteBlock(c_out& out, const c_block& block) const
{
    const std::uint32_t v = m_version.version;
    switch (block.kind) {
    case e_kind::Node:
        WriteAVObject(out, block.properties);
        out.U32(static_cast<std::uint32_t>(block.links.size()));
        for (const std::int32_t child : block.links) {
            out.I32(child);
        }
        out.U32(0);  // effects
        if (block.type == "NiBillboardNode" && v >= Version(10, 1, 0, 0)) {
            out.U16(0);
        }
        if (block.type == "NiSwitchNode") {
            if (v >= Version(10, 1, 0, 0)) {
                out.U16(0);
            }
            out.U32(0);
        }
        break;
    case e_kind::Shape:
        WriteAVObject(out, block.links);
        if (m_version.bsVersion < 100) {
            out.I32(-1);  // data
            out.I32(-1);  // skin
            if (v <= Version(20, 1, 0, 3)) {
                out.U8(0);  // no shader
            } else {
                out.U32(0);   // materials
                out.I32(-1);  // active material
                out.U8(0);    // needs update
            }
        }
        if (block.type == "BSSegmentedTriShape") {
            out.U32(0);
        }
        break;
    case e_kind::Texturing: {
        WriteObjectNet(out);
        if (v <= Version(10, 0, 1, 2)) {
            out.U16(0);
        }
        if (v <= Version(20, 1, 0, 1)) {
            out.U32(2);  // apply mode
        } else {
            out.U16(0);
        }
        out.U32(block.textureCount);
        out.U8(block.base ? 1 : 0);
        if (block.base) {
            WriteTexDesc(out, *block.base);
        }
        out.U8(0);  // dark
        out.U8(0);  // detail
        out.U8(0);  // gloss
        out.U8(block.glow ? 1 : 0);
        if (block.glow) {
            WriteTexDesc(out, *block.glow);
        }
        const std::uint32_t lastSlot = v >= Version(20, 2, 0, 5) ? 12 : 10;
        for (std::uint32_t slot = 5; slot < lastSlot && slot < block.textureCount; ++slot) {
            out.U8(0);  // bump, normal, parallax and decal slots unused
        }
        out.U32(0);  // shader textures
        break;
    }
    case e_kind::Source:
        WriteSource(out, block);
        break;
    case e_kind::PixelData:
        WritePixelData(out, block);
        break;
    case e_kind::Material:
        WriteObjectNet(out);
        if (v <= Version(10, 0, 1, 2)) {
            out.U16(0);
        }
        for (int i = 0; i < (m_version.bsVersion < 26 ? 12 : 6); ++i) {
            out.F32(0.5F);
        }
        out.F32(10.0F);
        out.F32(1.0F);
        if (m_version.bsVersion > 21) {
            out.F32(1.0F);
        }
        break;
    case e_kind::Raw:
        out.Append(block.raw);
        break;
    }
}

std::vector<std::uint8_t> c_nifWriter::Bytes() const
{
    const std::uint32_t v = m_version.version;
    // Bodies first: the header needs their sizes and strings.
    c_out bodies(v);
    std::vector<std::uint32_t> sizes;
    for (const c_block& block : m_blocks) {
        const std::size_t before = bodies.bytes.size();
        if (v < Version(10, 2, 0, 0)) {
            bodies.U32(0);
        }
        WriteBlock(bodies, block);
        sizes.push_back(static_cast<std::uint32_t>(bodies.bytes.size() - before));
    }
    std::vector<std::string> types;
    std::vector<std::uint16_t> typeIndex;
    for (const c_block& block : m_blocks) {
        std::size_t index = 0;
        while (index < types.size() && types[index] != block.type) {
            ++index;
        }
        if (index == types.size()) {
            types.push_back(block.type);
        }
        typeIndex.push_back(static_cast<std::uint16_t>(index));
    }

    c_out out(v);
    const std::string line = std::string(v <= Version(10, 0, 1, 2) ? "NetImmerse" : "Gamebryo") + " File Format, Version " +
                             VersionText(v) + "\n";
    out.bytes.assign(line.begin(), line.end());
    out.U32(v);
    if (v >= Version(20, 0, 0, 3)) {
        out.U8(1);
    }
    if (v >= Version(10, 0, 1, 8)) {
        out.U32(m_version.userVersion);
    }
    out.U32(static_cast<std::uint32_t>(m_blocks.size()));
    if (m_version.userVersion >= 3) {
        out.U32(m_version.bsVersion);
        for (int i = 0; i < 3; ++i) {
            out.U8(1);  // empty export strings: just the terminating zero
            out.U8(0);
        }
    }
    out.U16(static_cast<std::uint32_t>(types.size()));
    for (const std::string& type : types) {
        out.SizedString(type);
    }
    for (const std::uint16_t index : typeIndex) {
        out.U16(index);
    }
    if (v >= Version(20, 2, 0, 5)) {
        for (const std::uint32_t size : sizes) {
            out.U32(size);
        }
    }
    if (v >= Version(20, 1, 0, 1)) {
        out.U32(static_cast<std::uint32_t>(bodies.strings.size()));
        std::uint32_t longest = 0;
        for (const std::string& text : bodies.strings) {
            longest = std::max(longest, static_cast<std::uint32_t>(text.size()));
        }
        out.U32(longest);
        for (const std::string& text : bodies.strings) {
            out.SizedString(text);
        }
    }
    out.U32(0);  // groups
    out.Append(bodies.bytes);
    out.U32(static_cast<std::uint32_t>(m_roots.size()));
    for (const std::int32_t root : m_roots) {
        out.I32(root);
    }
    return out.bytes;
}

bool c_nifWriter::Save(const std::string& path) const
{
    const std::vector<std::uint8_t> bytes = Bytes();
    std::ofstream file(PathFromUtf8(path), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}
