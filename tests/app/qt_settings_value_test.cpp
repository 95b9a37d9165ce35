#include <gtest/gtest.h>

#include <string>

#include "app/qt_settings_value.h"

namespace {

// Each value as a ModOrganizer.ini holds it after "key=", and what Qt 6's QSettings reads
// from it (taken from QSettings itself: toByteArray for byte arrays, else the UTF-8 text).
TEST(QtSettingsValue, DecodesValuesAsQSettingsReadsThem)
{
    const struct {
        std::string raw;
        std::string text;
    } cases[] = {
        {"Oblivion", "Oblivion"},
        {"  spaced out  ", "spaced out"},
        {"\"quoted ; kept, and=this  \"", "quoted ; kept, and=this  "},
        {"cut;comment", "cut"},
        {"cut ;comment", "cut"},
        {"@ByteArray(Default)", "Default"},
        {"@ByteArray(C:\\\\Games\\\\Oblivion)", "C:\\Games\\Oblivion"},
        {"@ByteArray(D\\xc3\\xa9\\x66\\x61ult)", "D\xc3\xa9" "fault"},
        {"\"@ByteArray(a;b, c)\"", "a;b, c"},
        {"\\x00e4b", "\xe0\xb9\x8b"},  // the digits run on: U+0E4B
        {"\\x41BC", "\xe4\x86\xbc"},   // U+41BC
        {"a\\qb", "ab"},               // an unknown escape is dropped
        {"\\101\\60x", "A0x"},         // octal
        {"@@ByteArray(x)", "@ByteArray(x)"},
        {"@ByteArray(x)y", "@ByteArray(x)y"},
        {"\"a\"  b", "ab"},
        {"tab\\there", "tab\there"},
    };
    for (const auto& [raw, text] : cases) {
        EXPECT_EQ(QtSettingsText(raw), text) << raw;
    }
}

TEST(QtSettingsValue, AMegabyteOfEscapesIsReadWhole)
{
    std::string raw = "@ByteArray(";
    for (int i = 0; i < 250000; ++i) {
        raw += "\\x41";
    }
    raw += ")";
    EXPECT_EQ(QtSettingsText(raw), std::string(250000, 'A'));
}

}  // namespace
