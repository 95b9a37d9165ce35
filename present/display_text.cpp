/*
 * Leaves well-formed UTF-8 unconverted, since converting it would garble accented letters.
 */
#include "present/display_text.h"

#include "support/text_1252.h"

std::string DisplayText(std::string_view text)
{
    return IsWellFormedUtf8(text) ? std::string(text) : Utf8FromWindows1252(text);
}
