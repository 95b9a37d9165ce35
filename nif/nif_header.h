#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "nif/nif_cursor.h"

namespace nif {

constexpr std::uint32_t NifVersion(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
{
    return (a << 24) | (b << 16) | (c << 8) | d;
}

// The versions whose every block can be walked without block sizes.
constexpr std::uint32_t kFirstWalkedVersion = NifVersion(10, 0, 1, 0);
constexpr std::uint32_t kLastWalkedVersion = NifVersion(20, 0, 0, 5);
// From here on the header stores each block's size, so unneeded blocks are skipped.
constexpr std::uint32_t kFirstSizedVersion = NifVersion(20, 2, 0, 5);
constexpr std::uint32_t kLastSizedVersion = NifVersion(20, 6, 255, 255);
// Strings are indices into the header's string table from here on.
constexpr std::uint32_t kFirstIndexedStringVersion = NifVersion(20, 1, 0, 1);
// Older files put a zero word in front of every block.
constexpr std::uint32_t kFirstVersionWithoutSeparator = NifVersion(10, 2, 0, 0);

struct c_nifHeader {
    std::uint32_t version = 0;
    std::uint32_t userVersion = 0;
    std::uint32_t bsVersion = 0;
    std::uint32_t blockCount = 0;
    std::vector<std::string> blockTypes;
    std::vector<std::uint16_t> blockTypeIndex;
    std::vector<std::uint32_t> blockSizes;  // empty when the version has none
    std::vector<std::string> strings;

    bool HasBlockSizes() const { return version >= kFirstSizedVersion; }
};

std::string VersionText(std::uint32_t version);

// Reads the header; throws c_parseFailure naming what is wrong.
c_nifHeader ReadHeader(c_cursor& cursor);

}  // namespace nif
