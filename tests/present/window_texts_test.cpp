/*
 * Checks the window's text table, menu table and key table against each other in German and
 * English. The texts depend on the language held in the global c_appState, so a test sets that
 * first and then asks WindowText, FormatText or LanguageTag. The menu tests walk MenuItems() once
 * per check and carry what they saw from one item to the next, which makes the order of the table
 * part of what is tested. The global state is put back at the end, so that a later test does not
 * inherit a language.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "present/menu_table.h"
#include "present/window_texts.h"

namespace {

// The texts in one language, then the other.
class WindowTexts : public ::testing::Test {
protected:
    void TearDown() override { c_appState = c_applicationState{}; }

    // Leaves the language switched. The text is returned as a string of its own, so a caller can
    // hold the German and the English one side by side.
    static std::string In(std::int16_t language, c_text text)
    {
        c_appState.language = language;
        return WindowText(text);
    }

    // The placeholders "%1" to "%3" a text holds.
    static std::set<std::string> Placeholders(const std::string& text)
    {
        std::set<std::string> found;
        // "%1 of %2: %3" gives {"%1", "%2", "%3"}. Being a set, it ignores order and repetition,
        // so a translation may move its placeholders but not drop or add one.
        for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1)) {
            found.insert(text.substr(at, 2));
        }
        return found;
    }

    // The two numbers differ only in sign: a lookup that dropped the sign would take both for the
    // same language, and the English texts expected below would not appear.
    static constexpr std::int16_t kGerman = 7;
    static constexpr std::int16_t kEnglish = -7;
};

TEST_F(WindowTexts, EveryTextIsThereInBothLanguagesWithTheSamePlaceholders)
{
    // Casting each index relies on the enumerators running from 0 without gaps, with count_ last.
    for (int index = 0; index < static_cast<int>(c_text::count_); ++index) {
        const auto text = static_cast<c_text>(index);
        const std::string german = In(kGerman, text);
        const std::string english = In(kEnglish, text);
        EXPECT_FALSE(german.empty()) << index;
        EXPECT_FALSE(english.empty()) << index;
        EXPECT_EQ(Placeholders(german), Placeholders(english)) << german << " / " << english;
    }
}

TEST_F(WindowTexts, FormatTextFillsThePlaceholdersInTurn)
{
    c_appState.language = kEnglish;
    EXPECT_EQ(FormatText(c_text::progressOfTotal, {"3", "10", "a.nif"}), "3 of 10: a.nif");
    EXPECT_EQ(FormatText(c_text::countFiltered, {"1", "2"}), "1 of 2 NIFs");
    // A placeholder without its argument stays as it is.
    EXPECT_EQ(FormatText(c_text::progressOfTotal, {"3"}), "3 of %2: %3");
    // Arguments are not read again for placeholders.
    EXPECT_EQ(FormatText(c_text::sourceLoose, {"%1%2"}), "loose: %1%2");
    // The language is looked up at each call, so a switch between two calls shows at once.
    c_appState.language = kGerman;
    EXPECT_EQ(FormatText(c_text::countFiltered, {"1", "2"}), "1 von 2 NIFs");
    EXPECT_STREQ(LanguageTag(), "de");
    c_appState.language = kEnglish;
    EXPECT_STREQ(LanguageTag(), "en");
}

TEST(MenuTable, EachMenuHoldsItsItemsInOrderEachCommandOnceWithTextsInBothLanguages)
{
    std::set<int> commands;
    std::vector<int> itemsPerMenu(kMenuCount, 0);
    int lastMenu = 0;
    // Starts as true, as if a separator had just passed, so that a separator as a menu's first
    // item fails.
    bool lastWasSeparator = true;
    for (const c_menuItem& item : MenuItems()) {
        // These two assert instead of expect because the menu number indexes itemsPerMenu below.
        // As lastMenu starts at 0, a negative number is refused too.
        ASSERT_GE(item.menu, lastMenu);
        ASSERT_LT(item.menu, kMenuCount);
        if (item.menu != lastMenu) {
            EXPECT_FALSE(lastWasSeparator) << "menu " << lastMenu << " ends with a separator";
            lastWasSeparator = true;
        }
        lastMenu = item.menu;
        ++itemsPerMenu[static_cast<std::size_t>(item.menu)];
        // Command 0 marks a separator. It skips the checks for unique commands and for texts, so
        // it may occur repeatedly.
        if (item.command == 0) {
            EXPECT_FALSE(lastWasSeparator) << "a separator at the top of menu " << item.menu << " or after another";
            EXPECT_FALSE(item.checkable);
            lastWasSeparator = true;
            continue;
        }
        lastWasSeparator = false;
        EXPECT_TRUE(commands.insert(item.command).second) << item.command << " twice";
        for (const std::int16_t language : {std::int16_t{7}, std::int16_t{-7}}) {
            c_appState.language = language;
            EXPECT_STRNE(WindowText(item.text), "") << item.command;
        }
    }
    // The last menu has no successor whose first item would check its end, so that is done here.
    EXPECT_FALSE(lastWasSeparator);
    for (int menu = 0; menu < kMenuCount; ++menu) {
        EXPECT_GT(itemsPerMenu[static_cast<std::size_t>(menu)], 0) << menu;
        c_appState.language = 7;
        EXPECT_STRNE(WindowText(MenuTitle(menu)), "");
    }
    c_appState = c_applicationState{};
}

// A menu item shows the key that runs it after a tab, in both languages, and every key of
// the table is shown on the item of its command.
TEST(MenuTable, ItemsShowTheKeysThatRunThem)
{
    // A bound key without an entry here makes at() throw below, which fails the test until its
    // name is added.
    const std::map<c_key, std::string> names = {{c_key::a, "A"},   {c_key::del, "Del"}, {c_key::escape, "Esc"},
                                                {c_key::f3, "F3"}, {c_key::f4, "F4"},   {c_key::f5, "F5"},
                                                {c_key::f6, "F6"}, {c_key::f7, "F7"}};
    std::map<int, std::string> hints;
    for (const c_keyBinding& binding : KeyBindings()) {
        EXPECT_FALSE(hints.contains(binding.command)) << binding.command << " has two keys";
        // The prefix is "Strg-" in both languages: control with the key a is expected as "Strg-A"
        // in the English menu too.
        hints[binding.command] = (binding.control ? "Strg-" : "") + names.at(binding.key);
    }
    for (const std::int16_t language : {std::int16_t{7}, std::int16_t{-7}}) {
        c_appState.language = language;
        for (const c_menuItem& item : MenuItems()) {
            if (item.command == 0) {
                continue;
            }
            const std::string text = WindowText(item.text);
            const std::size_t tab = text.find('\t');
            const std::string hint = tab == std::string::npos ? "" : text.substr(tab + 1);
            const auto bound = hints.find(item.command);
            // Compares both ways: a bound command must show its key, and an unbound one must have
            // no tab text.
            EXPECT_EQ(hint, bound == hints.end() ? "" : bound->second) << text;
        }
    }
    c_appState = c_applicationState{};
}

}  // namespace
