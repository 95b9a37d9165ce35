#include "tests/attack/hostile_names.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>

#include "support/text_1252.h"

namespace {

const std::string kMarker = "zq~";

// Backslashes weigh most: loose textures are found only through them.
const std::vector<std::string>& Separators()
{
    static const std::vector<std::string> separators{"\\", "\\", "\\", "\\", "/", "\\\\", "//", "\\/"};
    return separators;
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The name with blanks, control bytes and dots at its ends taken off, as any cleaning
// of a level might leave it.
std::string_view Core(std::string_view name)
{
    const auto loose = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F || c == '.';
    };
    while (!name.empty() && loose(name.front())) {
        name.remove_prefix(1);
    }
    while (!name.empty() && loose(name.back())) {
        name.remove_suffix(1);
    }
    return name;
}

}  // namespace

const std::vector<std::string>& ClimbingParts()
{
    static const std::vector<std::string> parts{
        "..",     " ..",    ".. ",    " .. ",   "..\t",   "\t..",  "..\x01", "\x01..", "\x7f..", "..\x7f",
        "..\x1f", "c:..",   "C:..",   "...",    ".. .",   ". ..",  "zq~..",  "..\r",   " ..\t",  "....",
    };
    return parts;
}

const std::vector<std::string>& PlainParts()
{
    static const std::vector<std::string> parts{
        ".",     " ",         "\t",    "zq~",   "ZQ~",     "zq~\xE4", "\xC4zq~", "zq~.",     "zq~ ",   " zq~",
        "zq~. ", "c:",        "C:zq~", "zq~\x01", "\x85zq~", "\x9fZQ~", "zq~\x7f", "textures", "meshes", "\xE9t\xE9zq~",
    };
    return parts;
}

const std::vector<std::string>& NifFileNames()
{
    static const std::vector<std::string> names{
        "zq~.nif",   "ZQ~.NIF",    " zq~.nif", "zq~\xE4.nif", "zq~..nif", "zq~ .nif", " ...nif",
        "..\t.nif",  ".. .nif",    "\x7f...nif", "c:...nif",  "...nif",   "..\x01.nif",
    };
    return names;
}

const std::vector<std::string>& TextureFileNames()
{
    static const std::vector<std::string> names{
        "zq~.dds",   "ZQ~.DDS",    "zq~ .dds",   " zq~.dds",  "zq~.dds ", "zq~.dds.", "zq~.dds. ",
        "\xE4zq~.dds", "zq~\x01.dds", "zq~\t.dds", "c:zq~.dds", "zq~..dds",
    };
    return names;
}

const std::vector<std::string>& ModArchiveFileNames()
{
    static const std::vector<std::string> names{
        "zq~.bsa", "ZQ~ Mod.bsa", " zq~ .bsa", "zq~\xE4.bsa", " ...bsa", "..\t.bsa",
        ".. .bsa", "c:...bsa",    "\x7f...bsa", "...bsa",
    };
    return names;
}

std::string HostileFolders(c_choices& choices, int climbs)
{
    std::string folders;
    // Half of the paths start with a chain of climbing parts, the way that reaches farthest.
    int chain = choices.Below(2) == 0 ? static_cast<int>(choices.Below(static_cast<std::size_t>(climbs) + 1)) : 0;
    climbs -= chain;
    for (; chain > 0; --chain) {
        folders += choices.OneOf(ClimbingParts());
        folders += choices.OneOf(Separators());
    }
    for (std::size_t parts = choices.Below(4); parts > 0; --parts) {
        if (climbs > 0 && choices.Below(3) == 0) {
            folders += choices.OneOf(ClimbingParts());
            --climbs;
        } else {
            folders += choices.OneOf(PlainParts());
        }
        folders += choices.OneOf(Separators());
    }
    return folders;
}

std::string HostileTexturePath(c_choices& choices)
{
    std::string path = choices.Below(5) == 0 ? choices.OneOf(Separators()) : std::string();
    if (choices.Below(4) != 0) {
        path += "textures" + choices.OneOf(Separators());
    }
    path += HostileFolders(choices, kMostClimbs);
    return path + choices.OneOf(TextureFileNames());
}

std::string HostileMeshPath(c_choices& choices)
{
    std::string path = choices.Below(5) == 0 ? choices.OneOf(Separators()) : std::string();
    if (choices.Below(4) != 0) {
        path += "meshes" + choices.OneOf(Separators());
    }
    path += HostileFolders(choices, kMostClimbs);
    return path + choices.OneOf(NifFileNames());
}

bool IsHostileName(std::string_view name)
{
    // The parts and file names without the marker, as they stand on disk, cleaned.
    static const std::set<std::string, std::less<>> cores = [] {
        std::set<std::string, std::less<>> found;
        for (const auto* list : {&ClimbingParts(), &PlainParts(), &NifFileNames(), &TextureFileNames(), &ModArchiveFileNames()}) {
            for (const std::string& part : *list) {
                const std::string onDisk = Utf8FromWindows1252(part);
                if (!Core(onDisk).empty()) {
                    found.emplace(Core(onDisk));
                }
            }
        }
        return found;
    }();
    return Lower(name).find(kMarker) != std::string::npos || cores.count(Core(name)) > 0;
}

std::string Printable(std::string_view text)
{
    static const char digits[] = "0123456789abcdef";
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            shown += "\\\\";
        } else if (byte < 0x20 || byte > 0x7E) {
            shown += "\\x";
            shown += digits[byte >> 4];
            shown += digits[byte & 0xF];
        } else {
            shown += c;
        }
    }
    return shown;
}
