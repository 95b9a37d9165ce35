#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "present/commands.h"
#include "present/menu_table.h"
#include "tests/present/presenter_fixture.h"

namespace {

using Texts = std::vector<std::string>;

const std::vector<int> kListCommands = {cmdSelectAll, cmdSelectNothing, cmdDeleteSelected, cmdDeleteAll, cmdExtractTextures};

class Commands : public c_presenterTest {};

TEST_F(Commands, ListCommandsAreGreyedWithoutRowsAndTheErrorListWithoutErrors)
{
    Start();
    // Read at start-up, as the menus show them.
    for (const c_menuItem& item : MenuItems()) {
        if (item.command == 0) {
            continue;
        }
        const bool greyed = item.command == cmdTextureErrors ||
                            std::find(kListCommands.begin(), kListCommands.end(), item.command) != kListCommands.end();
        EXPECT_EQ(window.frame.states.at(item.command).enabled, !greyed) << item.command;
    }

    AddRows({{"a", "/d/a.nif"}});
    c_appState.txtrErrors = {"missing.dds"};
    for (const int command : kListCommands) {
        EXPECT_TRUE(presenter->Enabled(command)) << command;
    }
    EXPECT_TRUE(presenter->Enabled(cmdTextureErrors));

    presenter->List().List().DeleteAll();
    c_appState.txtrErrors.clear();
    for (const int command : kListCommands) {
        EXPECT_FALSE(presenter->Enabled(command)) << command;
    }
    EXPECT_FALSE(presenter->Enabled(cmdTextureErrors));
}

TEST_F(Commands, CheckMarksFollowTheirSettingsAndOnlyCheckableItemsCarryThem)
{
    Start();
    const auto checked = [this] {
        std::vector<int> commands;
        for (const c_menuItem& item : MenuItems()) {
            if (item.command != 0 && presenter->Checked(item.command)) {
                EXPECT_TRUE(item.checkable) << item.command;
                commands.push_back(item.command);
            }
        }
        return commands;
    };
    EXPECT_EQ(checked(), (std::vector<int>{cmdEnglish, cmdInspector}));

    presenter->Execute(cmdNifPreread);
    presenter->Execute(cmdGerman);
    presenter->Execute(cmdInspector);
    EXPECT_EQ(checked(), (std::vector<int>{cmdNifPreread, cmdGerman}));
    EXPECT_EQ(window.frame.states.at(cmdNifPreread).checked, true);
    EXPECT_EQ(window.frame.states.at(cmdInspector).checked, false);
    EXPECT_EQ(c_appState.DateiFlag, 1);
    EXPECT_EQ(c_appState.Inspector, 0);

    // A language the program has no texts for shows English.
    c_appState.language = 9;
    EXPECT_EQ(checked(), (std::vector<int>{cmdNifPreread, cmdEnglish}));
}

TEST_F(Commands, RunCommandDoesNothingWhileTheCommandIsDisabled)
{
    Start();
    const int calls = window.log.Size();
    for (const int command : kListCommands) {
        EXPECT_FALSE(presenter->RunCommand(command)) << command;
    }
    EXPECT_FALSE(presenter->RunCommand(cmdTextureErrors));
    EXPECT_EQ(window.log.Size(), calls) << window.log.calls.back();
    EXPECT_TRUE(window.dialogs.questions.empty());

    EXPECT_TRUE(presenter->RunCommand(cmdInfo));
    EXPECT_EQ(window.dialogs.aboutBoxes.size(), 1u);
}

TEST_F(Commands, NothingRunsWhileWorkRuns)
{
    const std::string data = UseGameData();
    Start();
    AddRows({{"a", "/d/a.nif"}, {"b", "/d/b.nif"}});
    std::vector<bool> ran;
    int callsDuringWork = 0;
    window.frame.inputWhileWorking.push_back([&] {
        callsDuringWork = window.log.Size();
        for (const int command : {cmdRefresh, cmdSelectAll, cmdDeleteAll, cmdInfo, cmdExit, cmdGerman}) {
            ran.push_back(presenter->RunCommand(command));
        }
        presenter->ExtractClicked();
        presenter->TreeNodeActivated();
        presenter->Dropped({data + "top.nif"});
        EXPECT_FALSE(presenter->AcceptsDrop({data + "top.nif"}));
        callsDuringWork = window.log.Size() - callsDuringWork;
    });
    // Read Nif-File of the Data folder is long work.
    presenter->Execute(cmdReadNifFiles);
    EXPECT_EQ(ran, std::vector<bool>(6, false));
    EXPECT_EQ(callsDuringWork, 0);
    EXPECT_EQ(window.frame.worksBegun, 1);
    EXPECT_EQ(window.frame.worksEnded, 1);
    EXPECT_EQ(window.frame.closesPosted, 0);
    EXPECT_EQ(c_appState.language, 9);
    EXPECT_TRUE(presenter->AcceptsDrop({data + "top.nif"}));
    EXPECT_FALSE(presenter->AcceptsDrop({}));
}

// What each command does, from one window state: the game's Data folder assigned and
// opened in the tree, two rows in the list and one line in the texture error list.
struct c_commandCase {
    const char* name;
    int command;
    std::function<void(c_presenterTest&)> expect;
};

class CommandEffect : public c_presenterTest, public ::testing::WithParamInterface<c_commandCase> {
protected:
    void SetUp() override
    {
        UseGameData();
        Start();
        AddRows({{"a", "/d/a.nif"}, {"b", "/d/b.nif"}});
        c_appState.txtrErrors = {"missing.dds"};
    }
};

TEST_P(CommandEffect, ReachesItsEffect)
{
    const c_commandCase& effect = GetParam();
    presenter->Execute(effect.command);
    // Commands that ask or wait before they act were answered with the queues' defaults.
    effect.expect(*this);
    EXPECT_EQ(window.tree.faults, Texts{});
}

const c_commandCase kCommandCases[] = {
    {"NifPreread", cmdNifPreread,
     [](c_presenterTest& test) {
         EXPECT_EQ(c_appState.DateiFlag, 1);
         EXPECT_TRUE(test.window.frame.states.at(cmdNifPreread).checked);
         // Rebuilt with the pre-read: the empty folder and the sound archive are gone.
         EXPECT_EQ(test.window.tree.Labels(test.window.tree.selected),
                   (Texts{".hidden", "meshes", "Oblivion - Meshes:bsa", "a.nif", "B.NIF", "top.nif"}));
     }},
    {"Refresh", cmdRefresh,
     [](c_presenterTest& test) {
         EXPECT_EQ(test.window.log.Count("tree.Cleared"), 2);
         EXPECT_EQ(test.presenter->Tree().GetSelectedPath(), c_appState.OblivionData.substr(0, c_appState.OblivionData.size() - 1));
     }},
    {"ReadNifFiles", cmdReadNifFiles,
     [](c_presenterTest& test) {
         // Every NIF of the Data folder, loose and archived, after one question.
         ASSERT_EQ(test.window.dialogs.questions.size(), 1u);
         EXPECT_EQ(test.window.dialogs.questions[0].text, "11 entries to be inserted");
         EXPECT_EQ(test.presenter->List().List().RowCount(), 13);
     }},
    {"GameData", cmdGameData,
     [](c_presenterTest& test) {
         // Cancelled: the folder stays, and the tree is filled again all the same.
         ASSERT_EQ(test.window.dialogs.folderQuestions.size(), 1u);
         EXPECT_EQ(test.window.dialogs.folderQuestions[0].title, "Path for Oblivion Data");
         EXPECT_EQ(test.window.dialogs.folderQuestions[0].startFolder, c_appState.OblivionData);
         EXPECT_FALSE(c_appState.OblivionData.empty());
         EXPECT_EQ(test.window.log.Count("tree.Cleared"), 2);
     }},
    {"ClearAssignment", cmdClearAssignment,
     [](c_presenterTest& test) {
         EXPECT_TRUE(c_appState.OblivionData.empty());
         EXPECT_EQ(test.window.tree.selected, kNoNode);
         EXPECT_FALSE(test.window.tree.roots.empty());
     }},
    {"ShowData", cmdShowData,
     [](c_presenterTest& test) {
         ASSERT_EQ(test.window.dialogs.textLists.size(), 1u);
         EXPECT_EQ(test.window.dialogs.textLists[0].caption, "Data");
     }},
    {"DataExplorer", cmdDataExplorer,
     [](c_presenterTest& test) { EXPECT_EQ(test.window.dialogs.openedFolders, Texts{c_appState.dataPath}); }},
    {"ExtractTextures", cmdExtractTextures,
     [](c_presenterTest& test) {
         ASSERT_EQ(test.window.dialogs.questions.size(), 1u);
         EXPECT_EQ(test.window.dialogs.questions[0].text, "2 entries to be extracted");
         EXPECT_EQ(test.window.frame.worksBegun, 1);
     }},
    {"TextureErrors", cmdTextureErrors,
     [](c_presenterTest& test) {
         ASSERT_EQ(test.window.dialogs.textLists.size(), 1u);
         EXPECT_EQ(test.window.dialogs.textLists[0].caption, "List");
         EXPECT_EQ(test.window.dialogs.textLists[0].items, Texts{"missing.dds"});
     }},
    {"Pack", cmdPack,
     [](c_presenterTest& test) { EXPECT_EQ(test.window.frame.StatusText(), "The working folder 'Data' is empty"); }},
    {"Inspector", cmdInspector,
     [](c_presenterTest& test) {
         EXPECT_EQ(c_appState.Inspector, 0);
         EXPECT_FALSE(test.window.frame.inspectorShown);
     }},
    {"Exit", cmdExit, [](c_presenterTest& test) { EXPECT_EQ(test.window.frame.closesPosted, 1); }},
    {"SelectAll", cmdSelectAll,
     [](c_presenterTest& test) {
         EXPECT_EQ(test.window.list.Selected(), (std::vector<int>{0, 1}));
         EXPECT_EQ(test.window.list.focused, 1);
     }},
    {"SelectNothing", cmdSelectNothing,
     [](c_presenterTest& test) {
         EXPECT_TRUE(test.window.list.Selected().empty());
         EXPECT_EQ(test.window.list.focused, 1);
     }},
    {"DeleteSelected", cmdDeleteSelected,
     [](c_presenterTest& test) { EXPECT_EQ(test.window.frame.StatusText(), "There is no selection"); }},
    {"DeleteAll", cmdDeleteAll,
     [](c_presenterTest& test) {
         ASSERT_EQ(test.window.dialogs.questions.size(), 1u);
         EXPECT_EQ(test.window.dialogs.questions[0].text, "Delete entries");
         EXPECT_TRUE(test.window.list.rows.empty());
     }},
    {"German", cmdGerman,
     [](c_presenterTest& test) {
         EXPECT_EQ(c_appState.language, 7);
         EXPECT_EQ(test.window.frame.menuTitles.at(0), "&Datei");
     }},
    {"English", cmdEnglish,
     [](c_presenterTest& test) {
         // Shown already: nothing is relabelled.
         EXPECT_EQ(c_appState.language, 9);
         EXPECT_EQ(test.window.frame.relabels, 1);
     }},
    {"Info", cmdInfo,
     [](c_presenterTest& test) {
         ASSERT_EQ(test.window.dialogs.aboutBoxes.size(), 1u);
         EXPECT_EQ(test.window.dialogs.aboutBoxes[0].caption, "Info");
         EXPECT_EQ(test.window.dialogs.aboutBoxes[0].name, "Quillmere");
     }},
};

INSTANTIATE_TEST_SUITE_P(EachCommand, CommandEffect, ::testing::ValuesIn(kCommandCases),
                         [](const ::testing::TestParamInfo<c_commandCase>& named) { return std::string(named.param.name); });

TEST(CommandTable, EveryMenuCommandHasACase)
{
    for (const c_menuItem& item : MenuItems()) {
        if (item.command == 0) {
            continue;
        }
        const auto found = std::find_if(std::begin(kCommandCases), std::end(kCommandCases),
                                        [&](const c_commandCase& effect) { return effect.command == item.command; });
        EXPECT_NE(found, std::end(kCommandCases)) << item.command;
    }
}

}  // namespace
