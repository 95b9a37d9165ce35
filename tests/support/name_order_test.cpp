#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/name_order.h"
#include "support/utf8_path.h"
#include "tests/support/temp_folder.h"

namespace {

// Names that no two of differ only in letter case, in NTFS's order. Upper-casing moves the
// small letters before "[", "_" and "`"; a name comes before the longer ones it begins;
// digits are characters, not numbers; outside ASCII the upper-cased UTF-16 code units count,
// so a character beyond U+FFFF (two units from U+D800 on) comes before U+E000.
const std::vector<std::string> kInOrder = {
    "!",
    "1",
    "10",
    "2",
    "a",
    "a.nif",
    "aB",  // before "a_": "B" is below "_", and so is "b" once upper-cased
    "a_",
    "b",
    "item1.nif",
    "item10.nif",
    "Item9.nif",
    "z",
    "[x]",
    "_",
    "_a",
    "`",
    "{",
    "~",
    "\xC3\xA9",          // é, as É
    "\xC3\xB8",          // ø, as Ø
    "\xC3\x9E",          // Þ
    "\xC3\x9F",          // ß, which has no upper case of one character
    "\xC3\xB7",          // ÷
    "\xC4\x81",          // ā, as Ā
    "\xC4\xBA",          // ĺ, as Ĺ
    "\xC3\xBF",          // ÿ, as Ÿ (U+0178)
    "\xC5\xBE",          // ž, as Ž
    "\xCE\xAC",          // ά, as Ά
    "\xCF\x83",          // σ, as Σ
    "\xCF\x89",          // ω, as Ω
    "\xD1\x90",          // ѐ, as Ѐ (U+0400)
    "\xD0\xB0",          // а, as А (U+0410)
    "\xD0\xAF",          // Я
    "\xE2\x82\xAC",      // €
    "\xF0\x9F\x98\x80",  // U+1F600, as D83D DE00
    "\xEE\x80\x80",      // U+E000
};

TEST(NameOrderTest, NamesComeInNtfsOrder)
{
    for (std::size_t i = 0; i < kInOrder.size(); ++i) {
        EXPECT_FALSE(ComesBeforeInFolder(kInOrder[i], kInOrder[i])) << kInOrder[i];
        for (std::size_t j = i + 1; j < kInOrder.size(); ++j) {
            EXPECT_TRUE(ComesBeforeInFolder(kInOrder[i], kInOrder[j])) << kInOrder[i] << " before " << kInOrder[j];
            EXPECT_FALSE(ComesBeforeInFolder(kInOrder[j], kInOrder[i])) << kInOrder[j] << " after " << kInOrder[i];
        }
    }
}

// Names equal once upper-cased come by their code units as they are; on Linux they can lie
// side by side.
TEST(NameOrderTest, NamesEqualButForCaseComeByTheirCodeUnits)
{
    const std::vector<std::vector<std::string>> twins = {
        {"A.NIF", "A.nif", "a.NIF", "a.nif"},
        {"\xC3\x89", "\xC3\xA9"},              // É é
        {"\xC3\xBF", "\xC5\xB8"},              // ÿ (U+00FF) before Ÿ (U+0178)
        {"\xCE\xA3", "\xCF\x82", "\xCF\x83"},  // Σ ς σ: NTFS's table upper-cases ς too (Wine's does not)
        {"\xD0\x90", "\xD0\xB0"},              // А а
    };
    for (const std::vector<std::string>& names : twins) {
        for (std::size_t i = 0; i + 1 < names.size(); ++i) {
            EXPECT_TRUE(ComesBeforeInFolder(names[i], names[i + 1])) << names[i] << " before " << names[i + 1];
            EXPECT_FALSE(ComesBeforeInFolder(names[i + 1], names[i])) << names[i + 1] << " after " << names[i];
        }
    }
}

// Names on Linux are bytes: one that begins no well-formed UTF-8 sequence stands for itself,
// and the order stays a strict one.
TEST(NameOrderTest, BytesThatAreNoUtf8StandForThemselves)
{
    const std::vector<std::string> inOrder = {
        "z", "\x80", "\xC3", "\xC3z", "\xC3\xA9" /* é, as É */, "\xE9",
        "\xED\xA0\x80" /* a surrogate, which is no character */, "\xFF", "\xC3\xBF" /* ÿ, as Ÿ */};
    std::vector<std::string> sorted(inOrder.rbegin(), inOrder.rend());
    std::sort(sorted.begin(), sorted.end(), ComesBeforeInFolder);
    EXPECT_EQ(sorted, inOrder);
}

// The order is the one Windows' folder search gives; under Wine, too, which sorts a folder
// by the same rule.
TEST(NameOrderTest, WindowsListsAFolderInThisOrder)
{
#ifndef _WIN32
    GTEST_SKIP() << "only Windows lists a folder in NTFS's order";
#endif
    c_tempFolder folder;
    // Made in reverse, so that the order of making cannot be mistaken for it.
    for (auto name = kInOrder.rbegin(); name != kInOrder.rend(); ++name) {
        std::ofstream(PathFromUtf8(folder.Path(*name)), std::ios::binary) << *name;
    }
    std::vector<std::string> listed;
    for (const auto& entry : std::filesystem::directory_iterator(PathFromUtf8(folder.Path()))) {
        listed.push_back(Utf8FromPath(entry.path().filename()));
    }
    EXPECT_EQ(listed, kInOrder);
}

}  // namespace
