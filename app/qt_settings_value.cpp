#include "app/qt_settings_value.h"

#include <cstdint>

#include "support/text_1252.h"

namespace {

enum class e_unescaped { Text, Bytes };

int DigitValue(char c, int base)
{
    int value = base;
    if (c >= '0' && c <= '9') {
        value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        value = c - 'A' + 10;
    }
    return value < base ? value : -1;
}

char SimpleEscape(char c)
{
    switch (c) {
    case 'a': return '\a';
    case 'b': return '\b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case 'v': return '\v';
    case '"':
    case '?':
    case '\'':
    case '\\': return c;
    default: return '\0';
    }
}

// One escaped character: in text its UTF-8 form, in a byte array the byte it names. Qt
// keeps escapes in 16 bits; halves of surrogate pairs are no characters of their own.
void PutEscaped(std::string& out, std::uint32_t unit, e_unescaped mode)
{
    unit &= 0xFFFF;
    if (mode == e_unescaped::Bytes) {
        out += unit <= 0xFF ? static_cast<char>(unit) : '?';
    } else {
        AppendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? 0xFFFD : unit);
    }
}

// The digits of a numeric escape from pos on, as many as follow; pos moves past them.
std::uint32_t NumericEscape(std::string_view raw, std::size_t& pos, int base, std::uint32_t value)
{
    for (int digit = 0; pos < raw.size() && (digit = DigitValue(raw[pos], base)) >= 0; ++pos) {
        value = (value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit)) & 0xFFFF;
    }
    return value;
}

std::string Unescaped(std::string_view raw, e_unescaped mode)
{
    std::string out;
    bool quoted = false;
    // Blanks at the end are dropped, but not those that a quote or an escape kept.
    std::size_t kept = 0;
    std::size_t pos = 0;
    // Blanks before a value and after its closing quote are dropped.
    const auto skipBlanks = [&raw, &pos] {
        while (pos < raw.size() && (raw[pos] == ' ' || raw[pos] == '\t')) {
            ++pos;
        }
    };
    skipBlanks();
    while (pos < raw.size()) {
        const char c = raw[pos++];
        if (c == '"') {
            quoted = !quoted;
            kept = out.size();
            if (!quoted) {
                skipBlanks();
            }
        } else if (c == ';' && !quoted) {
            break;
        } else if (c != '\\') {
            out += c;
            if (quoted) {
                kept = out.size();
            }
        } else if (pos < raw.size()) {
            const char e = raw[pos++];
            if (SimpleEscape(e) != '\0') {
                out += SimpleEscape(e);
            } else if (e == 'x' && pos < raw.size() && DigitValue(raw[pos], 16) >= 0) {
                PutEscaped(out, NumericEscape(raw, pos, 16, 0), mode);
            } else if (DigitValue(e, 8) >= 0) {
                PutEscaped(out, NumericEscape(raw, pos, 8, static_cast<std::uint32_t>(e - '0')), mode);
            }
            // Any other escaped character is dropped, as Qt drops it.
            kept = out.size();
        }
    }
    std::size_t end = out.size();
    while (end > kept && (out[end - 1] == ' ' || out[end - 1] == '\t')) {
        --end;
    }
    out.resize(end);
    return out;
}

}  // namespace

std::string QtSettingsText(std::string_view raw)
{
    constexpr std::string_view kByteArray = "@ByteArray(";
    std::string text = Unescaped(raw, e_unescaped::Text);
    if (text.starts_with(kByteArray) && text.ends_with(')')) {
        const std::string bytes = Unescaped(raw, e_unescaped::Bytes);
        return bytes.substr(kByteArray.size(), bytes.size() - kByteArray.size() - 1);
    }
    if (text.starts_with("@@")) {
        text.erase(0, 1);
    }
    return text;
}
