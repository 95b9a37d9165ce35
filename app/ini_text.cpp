#include "app/ini_text.h"

#include <algorithm>
#include <cctype>

namespace {

std::string KeyLine(std::string_view key, std::string_view value)
{
    std::string line(key);
    line.append("=").append(value);
    return line;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// The name of a "[name]" line; nothing for other lines.
std::optional<std::string_view> SectionName(std::string_view line)
{
    line = Trim(line);
    if (line.empty() || line.front() != '[') {
        return std::nullopt;
    }
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    return Trim(line.substr(1, close - 1));
}

struct c_entry {
    std::string_view key;
    std::string_view value;
};

// The key and value of a "key=value" line; nothing for comments and other lines.
std::optional<c_entry> Entry(std::string_view line)
{
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == ';') {
        return std::nullopt;
    }
    const std::size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    return c_entry{Trim(trimmed.substr(0, equals)), Trim(trimmed.substr(equals + 1))};
}

std::string_view FirstLine(std::string_view text)
{
    return text.substr(0, text.find_first_of("\r\n"));
}

}  // namespace

c_iniText::c_iniText(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.emplace_back(line);
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
}

std::optional<c_iniText::c_range> c_iniText::FindSection(std::string_view section) const
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto name = SectionName(lines[i]);
        if (name && EqualIgnoringCase(*name, section)) {
            std::size_t end = i + 1;
            while (end < lines.size() && !SectionName(lines[end])) {
                ++end;
            }
            return c_range{i, end};
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> c_iniText::FindKey(const c_range& range, std::string_view key) const
{
    for (std::size_t i = range.first + 1; i < range.end; ++i) {
        const auto entry = Entry(lines[i]);
        if (entry && EqualIgnoringCase(entry->key, key)) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::string> c_iniText::Value(std::string_view section, std::string_view key) const
{
    const auto range = FindSection(section);
    if (!range) {
        return std::nullopt;
    }
    const auto line = FindKey(*range, key);
    if (!line) {
        return std::nullopt;
    }
    return std::string(Entry(lines[*line])->value);
}

void c_iniText::SetValue(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string_view oneLine = FirstLine(value);
    const auto range = FindSection(section);
    if (!range) {
        if (!lines.empty() && !Trim(lines.back()).empty()) {
            lines.emplace_back();
        }
        std::string header = "[";
        header.append(section).append("]");
        lines.push_back(std::move(header));
        lines.push_back(KeyLine(key, oneLine));
        return;
    }
    if (const auto line = FindKey(*range, key)) {
        // The key keeps the spelling the file gave it.
        lines[*line] = KeyLine(Entry(lines[*line])->key, oneLine);
        return;
    }
    // New keys go after the section's last non-blank line, before the blank line that
    // usually separates it from the next section.
    std::size_t at = range->end;
    while (at > range->first + 1 && Trim(lines[at - 1]).empty()) {
        --at;
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), KeyLine(key, oneLine));
}

std::string c_iniText::Text() const
{
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}
