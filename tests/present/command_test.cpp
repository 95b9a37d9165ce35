#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "present/commands.h"
#include "present/menu_table.h"
#include "tests/present/command_effects.h"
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

class CommandEffect : public c_presenterTest, public ::testing::WithParamInterface<c_commandEffect> {};

TEST_P(CommandEffect, ExecuteReachesIt)
{
    PrepareCommandState(*this);
    presenter->Execute(GetParam().command);
    GetParam().expect(*this);
    EXPECT_EQ(window.tree.faults, Texts{});
}

INSTANTIATE_TEST_SUITE_P(EachCommand, CommandEffect, ::testing::ValuesIn(CommandEffects()),
                         [](const ::testing::TestParamInfo<c_commandEffect>& named) { return std::string(named.param.name); });

TEST(CommandEffects, EveryMenuCommandHasOne)
{
    for (const c_menuItem& item : MenuItems()) {
        if (item.command != 0) {
            EXPECT_NO_THROW(EffectOf(item.command)) << item.command;
        }
    }
}

}  // namespace
