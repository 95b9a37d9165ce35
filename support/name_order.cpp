#include "support/name_order.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "support/text_1252.h"

namespace {

// Lower-case letters and how far their upper case lies from them. A distance of 0 marks a
// run of pairs: from its first letter on, each upper-case letter is followed by its lower case.
struct c_caseRun {
    std::uint32_t first;
    std::uint32_t last;
    std::int32_t distance;
};

// The letters beyond ASCII that NTFS's table upper-cases in the blocks this order covers,
// in ascending order. Left alone there, and so here: µ, ß, ı, ĸ, ŉ and ſ.
constexpr std::array<c_caseRun, 17> kCaseRuns = {{
    {0x00E0, 0x00F6, -0x20},  // à to ö
    {0x00F8, 0x00FE, -0x20},  // ø to þ
    {0x00FF, 0x00FF, 0x79},   // ÿ to Ÿ
    {0x0100, 0x012F, 0},      // Ā ā to Į į
    {0x0132, 0x0137, 0},      // Ĳ ĳ to Ķ ķ
    {0x0139, 0x0148, 0},      // Ĺ ĺ to Ň ň
    {0x014A, 0x0177, 0},      // Ŋ ŋ to Ŷ ŷ
    {0x0179, 0x017E, 0},      // Ź ź to Ž ž
    {0x03AC, 0x03AC, -0x26},  // ά
    {0x03AD, 0x03AF, -0x25},  // έ ή ί
    {0x03B1, 0x03C1, -0x20},  // α to ρ
    {0x03C2, 0x03C2, -0x1F},  // ς to Σ
    {0x03C3, 0x03CB, -0x20},  // σ to ϋ
    {0x03CC, 0x03CC, -0x40},  // ό
    {0x03CD, 0x03CE, -0x3F},  // ύ ώ
    {0x0430, 0x044F, -0x20},  // а to я
    {0x0450, 0x045F, -0x50},  // ѐ to џ
}};

std::uint32_t UpperCase(std::uint32_t unit)
{
    if (unit < 0x80) {
        return unit >= 'a' && unit <= 'z' ? unit - 0x20 : unit;
    }
    for (const c_caseRun& run : kCaseRuns) {
        if (unit < run.first) {
            break;
        }
        if (unit <= run.last) {
            return run.distance != 0 ? unit + run.distance : unit - ((unit - run.first) & 1);
        }
    }
    return unit;
}

// The code point of the well-formed UTF-8 sequence at index, and its length; length 0 when
// none begins there.
struct c_character {
    std::uint32_t codePoint = 0;
    std::size_t length = 0;
};

c_character Decode(std::string_view text, std::size_t index)
{
    const auto lead = static_cast<unsigned char>(text[index]);
    c_character character;
    std::uint32_t smallest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        character = {lead & 0x1Fu, 2};
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        character = {lead & 0x0Fu, 3};
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        character = {lead & 0x07u, 4};
        smallest = 0x10000;
    } else {
        return {};
    }
    if (index + character.length > text.size()) {
        return {};
    }
    for (std::size_t i = 1; i < character.length; ++i) {
        const auto next = static_cast<unsigned char>(text[index + i]);
        if ((next & 0xC0) != 0x80) {
            return {};
        }
        character.codePoint = (character.codePoint << 6) | (next & 0x3Fu);
    }
    const std::uint32_t c = character.codePoint;
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return {};
    }
    return character;
}

// The character at index as NTFS compares it, and index moved past it: its UTF-16 code
// units, upper-cased, the first in the high half. Comparing two keys compares the units in
// turn, as a high surrogate never equals the unit of a character of one unit.
std::uint32_t NextKey(std::string_view name, std::size_t& index)
{
    const auto lead = static_cast<unsigned char>(name[index]);
    const c_character character = lead < 0x80 ? c_character{lead, 1} : Decode(name, index);
    if (character.length == 0) {
        ++index;
        return std::uint32_t{lead} << 16;
    }
    index += character.length;
    if (character.codePoint < 0x10000) {
        return UpperCase(character.codePoint) << 16;
    }
    const std::uint32_t offset = character.codePoint - 0x10000;
    return ((0xD800 + (offset >> 10)) << 16) | (0xDC00 + (offset & 0x3FF));
}

}  // namespace

bool ComesBeforeInFolder(std::string_view a, std::string_view b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[j]);
        // Nearly every name is ASCII: no decoding for it.
        if (x < 0x80 && y < 0x80) {
            const std::uint32_t upperX = UpperCase(x);
            const std::uint32_t upperY = UpperCase(y);
            if (upperX != upperY) {
                return upperX < upperY;
            }
            ++i;
            ++j;
            continue;
        }
        const std::uint32_t keyA = NextKey(a, i);
        const std::uint32_t keyB = NextKey(b, j);
        if (keyA != keyB) {
            return keyA < keyB;
        }
    }
    if (i < a.size() || j < b.size()) {
        return i == a.size();
    }
    // Equal but for letter case: UTF-8's bytes are in the order of the code units.
    return a < b;
}

std::string FolderNameKey(std::string_view name)
{
    std::string key;
    key.reserve(name.size());
    for (std::size_t index = 0; index < name.size();) {
        const auto lead = static_cast<unsigned char>(name[index]);
        if (lead < 0x80) {
            key += static_cast<char>(UpperCase(lead));
            ++index;
            continue;
        }
        const c_character character = Decode(name, index);
        if (character.length == 0) {
            key += name[index];
            ++index;
            continue;
        }
        AppendUtf8(key, UpperCase(character.codePoint));
        index += character.length;
    }
    return key;
}
