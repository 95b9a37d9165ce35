/*
 * Runs commands and keys through the presenter and checks which dialogs the window was asked for,
 * with what texts, and which folders were opened. A test sets up the game data where it needs it,
 * calls Start, puts the user's answers into window.dialogs, then runs the command and reads back
 * what the window recorded. The answers have to be there first, because a dialog is answered while
 * its command runs. Paths and error lists come from the shared c_appState, which some tests change
 * directly between commands.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_state.h"
#include "present/commands.h"
#include "tests/fakes/native_path.h"
#include "tests/present/presenter_fixture.h"

namespace {

using Texts = std::vector<std::string>;

class Dialogs : public c_presenterTest {};

TEST_F(Dialogs, TheDataListShowsTheSubFoldersInFolderOrderAndOpensThemWhileItIsUp)
{
    UseGameData();
    root.MakeFolder("program/Data/zeta");
    root.MakeFolder("program/Data/Alpha");
    root.MakeFolder("program/Data/beta");
    root.WriteFile("program/Data/aaa.dds", "not a folder");
#ifndef _WIN32
    // A name that is not UTF-8 is shown as Windows-1252 and opened as it is on disk.
    root.MakeFolder("program/Data/\xC4pfel");
#endif
    Start();
    // The inner list holds the rows opened while one dialog is up: rows 1 and 2 of Alpha, beta,
    // zeta are beta and zeta.
    window.dialogs.itemsOpened = {{1, 2}};
    EXPECT_TRUE(presenter->KeyPressed(c_key::f3, false, c_focus::elsewhere));
    ASSERT_EQ(window.dialogs.textLists.size(), 1u);
    const c_textList& list = window.dialogs.textLists[0];
    EXPECT_EQ(list.caption, "Data");
    EXPECT_EQ(list.ok, "OK");
    EXPECT_TRUE(list.selectFirst);
#ifdef _WIN32
    // Folders were made as zeta, Alpha, beta, so the order is by name with letter case aside, and
    // the file aaa.dds is left out.
    EXPECT_EQ(list.items, (Texts{"Alpha", "beta", "zeta"}));
    EXPECT_EQ(window.dialogs.openedFolders, (Texts{c_appState.dataPath + "beta", c_appState.dataPath + "zeta"}));
#else
    EXPECT_EQ(list.items, (Texts{"Alpha", "beta", "zeta", "\xC3\x84pfel"}));
    // Row 3 is the folder with the byte C4 in its name. openedFolders keeps growing over both
    // dialogs, so the two folders opened before still lead the list below.
    window.dialogs.itemsOpened = {{3}};
    presenter->RunCommand(cmdShowData);
    EXPECT_EQ(window.dialogs.openedFolders,
              (Texts{c_appState.dataPath + "beta", c_appState.dataPath + "zeta", c_appState.dataPath + "\xC4pfel"}));
#endif
}

TEST_F(Dialogs, AFolderNoFileManagerTookIsNamedInAnErrorBox)
{
    UseGameData();
    Start();
    // The attempt is still recorded when no file manager takes the folder, so one opened folder
    // and one message are expected together.
    window.dialogs.fileManager = false;
    presenter->RunCommand(cmdDataExplorer);
    ASSERT_EQ(window.dialogs.openedFolders.size(), 1u);
    ASSERT_EQ(window.dialogs.messages.size(), 1u);
    EXPECT_EQ(window.dialogs.messages[0].text, "Cannot open the folder; no file manager took it:\n" + c_appState.dataPath);
    EXPECT_EQ(window.dialogs.messages[0].caption, "Error");
    EXPECT_EQ(window.dialogs.messages[0].kind, c_messageKind::plain);
}

TEST_F(Dialogs, TheErrorListShowsItsLinesAsTheyAreInOrder)
{
    UseGameData();
    Start();
    // The doubled b.dds shows that lines are neither sorted nor merged; the byte C4 in the last
    // one must arrive as UTF-8.
    c_appState.txtrErrors = {"b.dds", "a.dds", "b.dds", "textures\\\xC4rmel.dds"};
    presenter->RunCommand(cmdTextureErrors);
    ASSERT_EQ(window.dialogs.textLists.size(), 1u);
    EXPECT_EQ(window.dialogs.textLists[0].caption, "List");
    EXPECT_EQ(window.dialogs.textLists[0].items, (Texts{"b.dds", "a.dds", "b.dds", "textures\\\xC3\x84rmel.dds"}));
    EXPECT_FALSE(window.dialogs.textLists[0].selectFirst);
    EXPECT_FALSE(window.dialogs.textLists[0].open);
}

TEST_F(Dialogs, TheGamesFolderIsChosenStartingFromItWhileItIsThere)
{
    const std::string data = UseGameData();
    Start();
    presenter->RunCommand(cmdGameData);
    // This folder does not exist, so the second question has to start from the home folder
    // instead.
    c_appState.OblivionData = NativePath(root / "gone/Data/");
    presenter->RunCommand(cmdGameData);
    ASSERT_EQ(window.dialogs.folderQuestions.size(), 2u);
    EXPECT_EQ(window.dialogs.folderQuestions[0].startFolder, data);
    EXPECT_EQ(window.dialogs.folderQuestions[1].startFolder, root / "home");

    // A folder without the game's master file is asked about; No keeps the folder there was.
    window.dialogs.chosenFolders = {root.MakeFolder("games/Other")};
    window.dialogs.answers = {false};
    presenter->RunCommand(cmdGameData);
    ASSERT_EQ(window.dialogs.questions.size(), 1u);
    EXPECT_EQ(window.dialogs.questions[0].caption, "Question");
    // The setting stays as it was even though it names a folder that is gone.
    EXPECT_EQ(c_appState.OblivionData, NativePath(root / "gone/Data/"));
}

TEST_F(Dialogs, TheAboutBoxIsInTheLanguageShown)
{
    Start();
    // The switch has to come before cmdInfo, as the recorded box keeps the texts it was opened
    // with.
    presenter->RunCommand(cmdGerman);
    presenter->RunCommand(cmdInfo);
    ASSERT_EQ(window.dialogs.aboutBoxes.size(), 1u);
    const c_aboutBox& box = window.dialogs.aboutBoxes[0];
    EXPECT_EQ(box.caption, "Info");
    EXPECT_EQ(box.name, "Quillmere");
    EXPECT_EQ(box.number, "1.0.0.0");
    EXPECT_TRUE(box.text.starts_with("Mit dem Quillmere kann man")) << box.text;
    EXPECT_EQ(box.ok, "OK");
}

}  // namespace
