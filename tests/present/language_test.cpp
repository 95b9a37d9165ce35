/*
 * Switches the language with rows and a filter in place and checks that menus, list, inspector and
 * count all follow. The texts are read back from the window, and the language from c_appState. The
 * test is one sequence: German, German once more, then English, and each step builds on the state
 * the one before it left.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "app/app_state.h"
#include "present/commands.h"
#include "tests/present/presenter_fixture.h"

namespace {

class Language : public c_presenterTest {};

TEST_F(Language, ASwitchRelabelsEveryRegionAndForgetsTheStatusText)
{
    Start();
    AddRows({{"apple", "/d/apple.nif"}, {"pear", "/d/pear.nif"}});
    window.list.TypeFilter("app");
    // With no row selected this only sets a status text, which gives the switch something to
    // clear.
    presenter->RunCommand(cmdDeleteSelected);
    EXPECT_EQ(window.frame.StatusText(), "There is no selection");

    EXPECT_TRUE(presenter->RunCommand(cmdGerman));
    // language and Language are two separate members that differ in case alone; Language, checked
    // further down, goes to 7 for German and to -7 for English.
    EXPECT_EQ(c_appState.language, 7);
    EXPECT_EQ(window.frame.menuTitles, (std::map<int, std::string>{{0, "&Datei"}, {1, "&Bearbeiten"}, {2, "&Ansicht"}, {3, "&Hilfe"}}));
    EXPECT_EQ(window.frame.itemTexts.at(cmdExit), "&Beenden\tEsc");
    EXPECT_EQ(window.frame.itemTexts.at(cmdReadNifFiles), "&Nif-Datei Einlesen\tF6");
    EXPECT_TRUE(window.frame.states.at(cmdGerman).checked);
    EXPECT_FALSE(window.frame.states.at(cmdEnglish).checked);
    EXPECT_EQ(window.list.headers, (std::array<std::string, 2>{"Nif Name", "Pfad"}));
    EXPECT_EQ(window.list.boxTexts[0], "Textur");
    EXPECT_EQ(window.list.extractButton, "Extrahieren");
    EXPECT_TRUE(window.list.placeholder.starts_with("Filter nach Name oder Pfad")) << window.list.placeholder;
    // The count is worded anew with the filter still on: app matches apple but not pear.
    EXPECT_EQ(window.list.countText, "1 von 2 NIFs");
    EXPECT_EQ(window.inspector.headers, (std::array<std::string, 4>{"Vorschau", "Datei", "Art", "Quelle"}));
    EXPECT_TRUE(window.inspector.title.starts_with("Eine Zeile der Liste")) << window.inspector.title;
    // The last status text was said in the other language.
    EXPECT_EQ(window.frame.StatusText(), "");
    EXPECT_EQ(c_appState.Language, 7);

    // The language shown already: nothing is relabelled, the check mark is shown again.
    presenter->RunCommand(cmdDeleteSelected);
    // Taken after the status text was set again, so the one call allowed below belongs to the
    // repeated command.
    const int calls = window.log.Size();
    EXPECT_TRUE(presenter->RunCommand(cmdGerman));
    EXPECT_EQ(window.log.calls.size(), static_cast<std::size_t>(calls + 1));
    EXPECT_EQ(window.log.calls.back(), "frame.CommandStatesChanged");
    // No real switch took place, so the status text stays.
    EXPECT_EQ(window.frame.StatusText(), "Kein Eintrag markiert");

    EXPECT_TRUE(presenter->RunCommand(cmdEnglish));
    EXPECT_EQ(window.frame.itemTexts.at(cmdExit), "&Exit\tEsc");
    EXPECT_EQ(window.list.countText, "1 of 2 NIFs");
    EXPECT_EQ(c_appState.Language, -7);
}

}  // namespace
