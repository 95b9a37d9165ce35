#include "nif/nif_header.h"

#include <string_view>

namespace nif {

namespace {

constexpr std::size_t kLongestHeaderLine = 128;

// The first line: "NetImmerse File Format, Version x" or "Gamebryo File Format, Version x".
void ReadHeaderLine(c_cursor& cursor)
{
    const std::size_t limit = std::min(cursor.Remaining(), kLongestHeaderLine);
    const auto* begin = reinterpret_cast<const char*>(cursor.Position());
    const std::string_view head(begin, limit);
    const std::size_t newline = head.find('\n');
    const std::string_view line = head.substr(0, newline);
    if (newline == std::string_view::npos ||
        !(line.starts_with("NetImmerse File Format") || line.starts_with("Gamebryo File Format"))) {
        throw c_parseFailure("not a NIF file");
    }
    cursor.Skip(newline + 1);
}

bool HasBsStreamHeader(std::uint32_t version, std::uint32_t userVersion)
{
    if (userVersion < 3) {
        return false;
    }
    return version == NifVersion(10, 0, 1, 2) || version == NifVersion(20, 2, 0, 7) || version == NifVersion(20, 0, 0, 5) ||
           (version >= NifVersion(10, 1, 0, 0) && version <= NifVersion(20, 0, 0, 4) && userVersion <= 11);
}

void SkipExportString(c_cursor& cursor)
{
    cursor.Skip(cursor.U8());
}

bool IsSupported(std::uint32_t version)
{
    if (version >= kFirstWalkedVersion && version <= kLastWalkedVersion) {
        return true;
    }
    // 20.3.1.2 replaces the type names with hashes.
    return version >= kFirstSizedVersion && version <= kLastSizedVersion && version != NifVersion(20, 3, 1, 2);
}

// Refuses a count whose entries (each at least `entrySize` bytes) cannot fit in what is left.
std::uint32_t CheckedCount(c_cursor& cursor, std::uint32_t count, std::uint64_t entrySize, const char* what)
{
    if (static_cast<std::uint64_t>(count) * entrySize > cursor.Remaining()) {
        throw c_parseFailure(std::string("header: ") + what + " count " + std::to_string(count) + " exceeds the file size");
    }
    return count;
}

}  // namespace

std::string VersionText(std::uint32_t version)
{
    return std::to_string(version >> 24) + "." + std::to_string((version >> 16) & 0xFF) + "." +
           std::to_string((version >> 8) & 0xFF) + "." + std::to_string(version & 0xFF);
}

c_nifHeader ReadHeader(c_cursor& cursor)
{
    c_nifHeader header;
    ReadHeaderLine(cursor);
    header.version = cursor.U32();
    if (!IsSupported(header.version)) {
        throw c_parseFailure("unsupported NIF version " + VersionText(header.version));
    }
    if (header.version >= NifVersion(20, 0, 0, 3) && cursor.U8() != 1) {
        throw c_parseFailure("big-endian NIF files are not supported");
    }
    if (header.version >= NifVersion(10, 0, 1, 8)) {
        header.userVersion = cursor.U32();
    }
    header.blockCount = cursor.U32();
    if (HasBsStreamHeader(header.version, header.userVersion)) {
        header.bsVersion = cursor.U32();
        SkipExportString(cursor);
        if (header.bsVersion > 130) {
            cursor.Skip(4);
        }
        if (header.bsVersion < 131) {
            SkipExportString(cursor);
        }
        SkipExportString(cursor);
        if (header.bsVersion >= 103) {
            SkipExportString(cursor);
        }
    }
    // Every block has at least its type index in the header.
    CheckedCount(cursor, header.blockCount, 2, "block");
    const std::uint16_t typeCount = cursor.U16();
    CheckedCount(cursor, typeCount, 4, "block type");
    header.blockTypes.reserve(typeCount);
    for (std::uint16_t i = 0; i < typeCount; ++i) {
        header.blockTypes.push_back(cursor.SizedString());
    }
    CheckedCount(cursor, header.blockCount, 2, "block");
    header.blockTypeIndex.resize(header.blockCount);
    for (std::uint16_t& index : header.blockTypeIndex) {
        // The top bit marks PhysX types in some games; the rest is the index.
        index = static_cast<std::uint16_t>(cursor.U16() & 0x7FFF);
        if (index >= typeCount) {
            throw c_parseFailure("header: block type index " + std::to_string(index) + " out of range");
        }
    }
    if (header.version >= kFirstSizedVersion) {
        CheckedCount(cursor, header.blockCount, 4, "block");
        header.blockSizes.resize(header.blockCount);
        for (std::uint32_t& size : header.blockSizes) {
            size = cursor.U32();
        }
    }
    if (header.version >= kFirstIndexedStringVersion) {
        const std::uint32_t stringCount = CheckedCount(cursor, cursor.U32(), 4, "string");
        cursor.Skip(4);  // longest string length
        header.strings.reserve(stringCount);
        for (std::uint32_t i = 0; i < stringCount; ++i) {
            header.strings.push_back(cursor.SizedString());
        }
    }
    const std::uint32_t groupCount = CheckedCount(cursor, cursor.U32(), 4, "group");
    cursor.Skip(static_cast<std::uint64_t>(groupCount) * 4);
    return header;
}

}  // namespace nif
