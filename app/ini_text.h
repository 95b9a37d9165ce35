#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text of a settings file, read and changed by the rules of Windows profile files:
// "[section]" lines open a section, "key=value" lines hold values with blanks around key
// and value dropped, lines starting with ';' are comments, section and key names match
// without regard to ASCII letter case, and the first matching section and key count.
// Changing a value keeps every other line as it was.
class c_iniText {
public:
    explicit c_iniText(std::string_view text);

    // The value of the key in the section; nothing when either is missing.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;

    // Sets the key's value, adding the key at the end of its section, or the section at
    // the end of the text, when missing. A value is one line: it ends at a line break.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);

    // The whole text, each line ended by a line feed.
    std::string Text() const;

private:
    struct c_range {
        std::size_t first;  // the section's "[...]" line
        std::size_t end;    // one past its last line
    };
    std::optional<c_range> FindSection(std::string_view section) const;
    std::optional<std::size_t> FindKey(const c_range& range, std::string_view key) const;

    std::vector<std::string> lines;
};
