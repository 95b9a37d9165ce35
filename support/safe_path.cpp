#include "support/safe_path.h"

#include <array>

#include "support/path_separator.h"

namespace {

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view TrimBlanks(std::string_view part)
{
    while (!part.empty() && part.front() == ' ') {
        part.remove_prefix(1);
    }
    while (!part.empty() && part.back() == ' ') {
        part.remove_suffix(1);
    }
    return part;
}

bool EqualsNoCaseAscii(std::string_view text, std::string_view lower)
{
    if (text.size() != lower.size()) {
        return false;
    }
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (LowerAscii(text[index]) != lower[index]) {
            return false;
        }
    }
    return true;
}

// Windows opens a device for these names, with any extension and any letter case.
bool IsDeviceName(std::string_view part)
{
    std::string_view stem = part.substr(0, part.find('.'));
    while (!stem.empty() && stem.back() == ' ') {
        stem.remove_suffix(1);
    }
    static constexpr std::array<std::string_view, 6> kPlain = {"con", "prn", "aux", "nul", "conin$", "conout$"};
    for (const std::string_view name : kPlain) {
        if (EqualsNoCaseAscii(stem, name)) {
            return true;
        }
    }
    return stem.size() == 4 && (EqualsNoCaseAscii(stem.substr(0, 3), "com") || EqualsNoCaseAscii(stem.substr(0, 3), "lpt")) &&
           stem[3] >= '0' && stem[3] <= '9';
}

e_nameRefusal CheckCharacters(std::string_view part)
{
    for (std::size_t index = 0; index < part.size(); ++index) {
        const auto c = static_cast<unsigned char>(part[index]);
        if (c < 0x20 || c == 0x7F) {
            return e_nameRefusal::ControlCharacter;
        }
        // U+0080 to U+009F, which the undefined Windows-1252 bytes turn into.
        if (c == 0xC2 && index + 1 < part.size()) {
            const auto next = static_cast<unsigned char>(part[index + 1]);
            if (next >= 0x80 && next <= 0x9F) {
                return e_nameRefusal::ControlCharacter;
            }
        }
        if (c == ':') {
            return index == 1 && IsAsciiLetter(part[0]) ? e_nameRefusal::Drive : e_nameRefusal::ReservedCharacter;
        }
        switch (c) {
        case '<':
        case '>':
        case '"':
        case '|':
        case '?':
        case '*':
            return e_nameRefusal::ReservedCharacter;
        default:
            break;
        }
    }
    return e_nameRefusal::None;
}

e_nameRefusal CheckPart(std::string_view part)
{
    if (part.empty()) {
        return e_nameRefusal::EmptyPart;
    }
    if (const e_nameRefusal refusal = CheckCharacters(part); refusal != e_nameRefusal::None) {
        return refusal;
    }
    // Windows drops trailing dots and blanks, so "..." and ".. ." would name the parent.
    std::string_view windowsName = part;
    while (!windowsName.empty() && (windowsName.back() == '.' || windowsName.back() == ' ')) {
        windowsName.remove_suffix(1);
    }
    if (windowsName.empty() || windowsName == "." || part == "." || part == "..") {
        return e_nameRefusal::DotPart;
    }
    if (IsDeviceName(part)) {
        return e_nameRefusal::ReservedName;
    }
    return e_nameRefusal::None;
}

c_pathBelow Refused(e_nameRefusal refusal)
{
    c_pathBelow refused;
    refused.refusal = refusal;
    return refused;
}

}  // namespace

c_pathBelow PathBelow(const std::string& root, std::string_view name)
{
    if (name.empty()) {
        return Refused(e_nameRefusal::Empty);
    }
    if (IsSeparator(name.front())) {
        return Refused(e_nameRefusal::Absolute);
    }
    c_pathBelow result;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = start;
        while (end < name.size() && !IsSeparator(name[end])) {
            ++end;
        }
        const std::string_view raw = name.substr(start, end - start);
        // Archives made by some tools keep their root files in a folder named ".": that
        // folder is the root itself. Anything that only becomes "." is refused below.
        if (raw == "." && end < name.size()) {
            start = end + 1;
            continue;
        }
        const std::string_view part = TrimBlanks(raw);
        if (const e_nameRefusal refusal = CheckPart(part); refusal != e_nameRefusal::None) {
            return Refused(refusal);
        }
        result.parts.emplace_back(part);
        start = end + 1;
    }
    // An empty root stands for the current folder: no separator may make the path absolute.
    result.path = root;
    for (const std::string& part : result.parts) {
        if (!result.path.empty() && !IsPathSeparator(result.path.back())) {
            result.path += kPathSeparator;
        }
        result.path += part;
    }
    return result;
}

const char* NameRefusalText(e_nameRefusal refusal)
{
    switch (refusal) {
    case e_nameRefusal::None: return "";
    case e_nameRefusal::Empty: return "empty name";
    case e_nameRefusal::Absolute: return "absolute path";
    case e_nameRefusal::Drive: return "path names a drive";
    case e_nameRefusal::EmptyPart: return "path has an empty part";
    case e_nameRefusal::DotPart: return "path leads out of its folder with '.' or '..'";
    case e_nameRefusal::ControlCharacter: return "name holds a control character";
    case e_nameRefusal::ReservedCharacter: return "name holds a character that file names cannot hold";
    case e_nameRefusal::ReservedName: return "name is a device name";
    }
    return "";
}
