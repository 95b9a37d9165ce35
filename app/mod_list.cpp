#include "app/mod_list.h"

#include <unordered_set>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

std::vector<c_modListLine> ParseModList(std::string_view text)
{
    std::vector<c_modListLine> lines;
    std::unordered_set<std::string_view> seen;
    std::size_t number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = Trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        if (line.empty() || line.front() == '#') {
            continue;
        }
        c_modListLine entry;
        entry.line = number;
        if (line.front() == '+' || line.front() == '-' || line.front() == '*') {
            entry.state = line.front() == '-'   ? c_modListLine::e_state::Disabled
                          : line.front() == '*' ? c_modListLine::e_state::Unmanaged
                                                : c_modListLine::e_state::Enabled;
            line = Trimmed(line.substr(1));
        }
        if (line.empty() || !seen.insert(line).second) {
            continue;
        }
        entry.name = line;
        lines.push_back(std::move(entry));
    }
    return lines;
}

bool IsSeparator(std::string_view name)
{
    return name.ends_with("_separator");
}
