#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/user_folders.h"
#include "tests/fakes/environment.h"

namespace {

using c_value = std::optional<std::string>;

TEST(UserLanguage, GermanOfEveryRegionGivesSevenEverythingElseEnglish)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows names the user's language itself, not through locale variables";
#endif
    struct c_case {
        c_value lcAll, lcMessages, lang, language;
        short expected;
    } cases[] = {
        {std::nullopt, std::nullopt, "de_DE.UTF-8", std::nullopt, 7},
        {std::nullopt, std::nullopt, "de_AT.UTF-8", std::nullopt, 7},
        {std::nullopt, std::nullopt, "de_CH", std::nullopt, 7},
        {std::nullopt, std::nullopt, "en_US.UTF-8", std::nullopt, 9},
        {std::nullopt, std::nullopt, "fr_FR.UTF-8", std::nullopt, 9},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, 9},
        {"en_GB.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8", std::nullopt, 9},
        {std::nullopt, "de_DE.UTF-8", "en_US.UTF-8", std::nullopt, 7},
        {std::nullopt, std::nullopt, "en_US.UTF-8", "de:en", 7},
        {std::nullopt, std::nullopt, "C.UTF-8", "de", 9},
        {std::nullopt, std::nullopt, "", "dew", 9},
    };
    for (const c_case& c : cases) {
        SCOPED_TRACE(c.lang.value_or("-") + " / " + c.language.value_or("-"));
        c_environmentScope all("LC_ALL", c.lcAll);
        c_environmentScope messages("LC_MESSAGES", c.lcMessages);
        c_environmentScope lang("LANG", c.lang);
        c_environmentScope language("LANGUAGE", c.language);
        EXPECT_EQ(UserLanguage(), c.expected);
    }
}

}  // namespace
