/*
 * Checks what the user meets at start-up: the messages and the folder dialog, the order in which
 * window, texts and tree appear, and what becomes of the working folder 'Data'. Each test first
 * arranges the disk and c_appState, then starts the presenter and reads what the fake ports
 * recorded. Order is checked by comparing the places of calls in the shared window.log.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "present/commands.h"
#include "tests/fakes/native_path.h"
#include "tests/present/presenter_fixture.h"

namespace {

using Texts = std::vector<std::string>;

// Has no SetUp that calls Start, because the tests must arrange files and state before start-up
// reads them.
class StartUp : public c_presenterTest {};

// UseGameData is not called and no answer is queued for the folder dialog, which therefore counts
// as cancelled.
TEST_F(StartUp, WithoutAGameSaysWhyBeforeTheFolderDialog)
{
    Start();
    // An ASSERT, as the test must stop here rather than index an empty vector below.
    ASSERT_EQ(window.dialogs.messages.size(), 1u);
    const c_message& message = window.dialogs.messages[0];
    EXPECT_EQ(message.text, "Oblivion was not found on this computer.\nPlease choose the game's 'Data' folder in the following dialog.");
    EXPECT_EQ(message.caption, "Quillmere");
    EXPECT_EQ(message.kind, c_messageKind::information);
    ASSERT_EQ(window.dialogs.folderQuestions.size(), 1u);
    EXPECT_EQ(window.dialogs.folderQuestions[0].title, "Path for Oblivion Data");
    EXPECT_EQ(window.dialogs.folderQuestions[0].startFolder, root / "home");
    // Find gives a call's place in the log, or -1 if there is none; the two sizes asserted above
    // rule out a -1 here.
    EXPECT_LT(window.log.Find("dialogs.ShowMessage"), window.log.Find("dialogs.ChooseFolder"));

    // Cancelled: the program runs on without a game, the tree showing the file system's roots.
    EXPECT_TRUE(c_appState.OblivionData.empty());
    EXPECT_FALSE(window.tree.roots.empty());
    EXPECT_EQ(window.tree.selected, kNoNode);
    EXPECT_EQ(window.frame.StatusText(), "Reading directory");
    EXPECT_EQ(window.frame.cursor, c_cursor::arrow);
}

TEST_F(StartUp, ShowsTheWindowWithItsTextsAndThenFillsTheTree)
{
    const std::string data = UseGameData();
    Start();
    EXPECT_TRUE(window.dialogs.messages.empty());
    EXPECT_TRUE(window.dialogs.folderQuestions.empty());
    EXPECT_EQ(window.frame.windowShows, 1);
    EXPECT_FALSE(window.frame.shownMaximized);
    const int shown = window.log.Find("frame.ShowWindow");
    for (const char* before : {"frame.MenusRelabelled", "list.Relabel", "list.HeaderChanged", "list.CountChanged",
                               "inspector.Relabel", "frame.ShowInspector on"}) {
        EXPECT_LT(window.log.Find(before), shown) << before;
    }
    EXPECT_GT(window.log.Find("tree.Cleared"), shown);
    EXPECT_EQ(window.frame.menuTitles.at(0), "&File");
    EXPECT_EQ(window.list.headers, (std::array<std::string, 2>{"Nif Name", "Path"}));
    EXPECT_EQ(window.list.countText, "0 NIFs");
    // The check boxes of a first start: the base texture, grouped by NIF name.
    EXPECT_EQ(window.list.boxStates, (std::array<bool, 6>{true, false, false, true, false, false}));
    EXPECT_EQ(window.inspector.title, "Select one row of the list to see where Extract takes its textures from.");
    // The tree's path has no trailing separator while data ends in one, so the last character is
    // cut off: '.../Data/' is compared as '.../Data'.
    EXPECT_EQ(presenter->Tree().GetSelectedPath(), data.substr(0, data.size() - 1));
}

TEST_F(StartUp, AFolderChosenInTheDialogBecomesTheGamesFolder)
{
    const std::string data = UseGameData();
    // The folder stays on disk but is no longer assigned, so start-up has to ask for it.
    c_appState.OblivionData.clear();
    window.dialogs.chosenFolders = {data.substr(0, data.size() - 1)};
    Start();
    // The dialog's answer had no trailing separator; the stored folder has gained one.
    EXPECT_EQ(c_appState.OblivionData, data);
    EXPECT_EQ(window.tree.Shown(window.tree.selected).label, "Data");
}

TEST_F(StartUp, AMaximisedWindowWithoutInspectorShowsSo)
{
    // Set after the fixture's constructor has loaded the settings and before Start, which takes
    // the values as they stand.
    c_appState.IsZoomed = 1;
    c_appState.Inspector = 0;
    UseGameData();
    Start();
    EXPECT_TRUE(window.frame.shownMaximized);
    EXPECT_FALSE(window.frame.inspectorShown);
    // A pane never shown is never filled.
    AddRows({{"top", c_appState.OblivionData + "top.nif"}});
    window.list.SelectOnly({0});
    EXPECT_EQ(window.inspector.changes, 0);
}

TEST_F(StartUp, AWorkingDataFolderWithDataIsNoticedOnceAtTheFirstIdleMoment)
{
    root.MakeFolder("program/Data/earlier");
    // The steps of the fixture's Start are written out, because the status text must be read
    // before RunPending reaches the first idle moment.
    presenter = std::make_unique<c_mainPresenter>(window.Ports());
    window.Attach(*presenter);
    presenter->Start();
    EXPECT_EQ(window.frame.StatusText(), "Reading directory");
    window.thread.RunPending();
    EXPECT_EQ(window.frame.StatusText(), "The path 'Data' is not empty.");
    EXPECT_EQ(presenter->StatusText(), "The path 'Data' is not empty.");

    // A refresh puts the usual status text back, and the count of 1 shows that the notice is not
    // repeated.
    presenter->Execute(cmdRefresh);
    window.thread.RunPending();
    EXPECT_EQ(window.frame.StatusText(), "Reading directory");
    EXPECT_EQ(window.log.Count("frame.SetStatusText The path"), 1);
}

TEST_F(StartUp, AFileInTheWayOfTheWorkingFolderClosesTheWindowOnceStartUpIsDone)
{
    root.WriteFile("program/Data", "a file, not a folder");
    // With a game assigned, the message about a missing one stays away, so the single message
    // expected below is the one about 'Data'.
    UseGameData();
    Start();
    ASSERT_EQ(window.dialogs.messages.size(), 1u);
    EXPECT_EQ(window.dialogs.messages[0].text, "Cannot create the path 'Data'. The program stopped.");
    EXPECT_EQ(window.dialogs.messages[0].caption, "Error");
    EXPECT_EQ(window.dialogs.messages[0].kind, c_messageKind::plain);
    EXPECT_EQ(window.frame.closesPosted, 1);
    // Held until start-up had shown the window and filled the tree.
    const int closed = window.log.Find("frame.PostClose");
    EXPECT_GT(closed, window.log.Find("frame.ShowWindow"));
    EXPECT_GT(closed, window.log.Find("tree.SelectNode"));
}

}  // namespace
