#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/app_state.h"
#include "present/command_scope.h"
#include "present/commands.h"
#include "tests/fakes/fake_frame_port.h"
#include "tests/present/presenter_fixture.h"

namespace {

class Close : public c_presenterTest {};

TEST_F(Close, ARequestWhileACommandRunsIsHeldUntilItEnds)
{
    UseGameData();
    Start();
    c_appState.WindowLeft = 11;
    bool mayClose = true;
    window.frame.inputWhileWorking.push_back([&] {
        mayClose = presenter->CloseRequested({300, 200, 640, 480, false, false, 150});
        EXPECT_EQ(window.frame.closesPosted, 0);
    });
    presenter->Execute(cmdReadNifFiles);
    EXPECT_FALSE(mayClose);
    // The work was stopped, and the window told to close once the command had ended.
    EXPECT_EQ(window.frame.StatusText(), "Reading cancelled after 0 entries");
    EXPECT_EQ(window.frame.closesPosted, 1);
    EXPECT_GT(window.log.Find("frame.PostClose"), window.log.Find("frame.WorkEnded"));
    EXPECT_EQ(c_appState.WindowLeft, 11);

    // The window carries the close out: now it may, and keeps where it was.
    EXPECT_TRUE(presenter->CloseRequested({300, 200, 640, 480, false, false, 150}));
    EXPECT_EQ(c_appState.WindowLeft, 300);
    EXPECT_EQ(window.frame.closesPosted, 1);
}

TEST_F(Close, ExitClosesOnceItsCommandHasEnded)
{
    Start();
    EXPECT_TRUE(presenter->RunCommand(cmdExit));
    EXPECT_EQ(window.frame.closesPosted, 1);
    EXPECT_TRUE(window.dialogs.questions.empty());
}

// Only a window in its normal state tells where it is; the tree's width and whether it is
// maximised are kept in any case, the inspector's height while it is shown.
struct c_placementCase {
    const char* name;
    c_placement placement;
    bool placeKept;
};

void PrintTo(const c_placementCase& placement, std::ostream* out)
{
    *out << placement.name;
}

class ClosePlacement : public c_presenterTest, public ::testing::WithParamInterface<c_placementCase> {};

TEST_P(ClosePlacement, IsKeptOnlyForANormalWindow)
{
    const c_placementCase& close = GetParam();
    Start();
    c_appState.WindowLeft = 1;
    c_appState.WindowTop = 2;
    c_appState.WindowWidth = 3;
    c_appState.WindowHeight = 4;
    c_appState.IsZoomed = close.placement.maximized ? 0 : 1;
    c_appState.InspectorHeight = 77;
    EXPECT_TRUE(presenter->CloseRequested(close.placement));
    EXPECT_EQ(c_appState.Splitter, close.placement.treeWidth);
    EXPECT_EQ(c_appState.IsZoomed, close.placement.maximized ? 1 : 0);
    EXPECT_EQ(c_appState.InspectorHeight, close.placement.inspectorHeight > 0 ? close.placement.inspectorHeight : 77);
    const c_placement& kept = close.placeKept ? close.placement : c_placement{1, 2, 3, 4};
    EXPECT_EQ(c_appState.WindowLeft, kept.left);
    EXPECT_EQ(c_appState.WindowTop, kept.top);
    EXPECT_EQ(c_appState.WindowWidth, kept.width);
    EXPECT_EQ(c_appState.WindowHeight, kept.height);
}

const c_placementCase kPlacements[] = {
    {"Normal", {40, 50, 900, 700, false, false, 250, 180}, true},
    {"NormalWithoutInspector", {40, 50, 900, 700, false, false, 250, 0}, true},
    {"Maximised", {0, 0, 1920, 1050, true, false, 300, 240}, false},
    {"Minimised", {-32000, -32000, 160, 28, false, true, 260, 0}, false},
    {"MinimisedFromMaximised", {-32000, -32000, 160, 28, true, true, 270, 0}, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, ClosePlacement, ::testing::ValuesIn(kPlacements),
                         [](const ::testing::TestParamInfo<c_placementCase>& named) { return std::string(named.param.name); });

TEST(CommandScope, AHeldCloseIsPostedOnceWhenTheOutermostCommandEnds)
{
    c_portLog log;
    c_fakeFramePort frame(log);
    c_commandTracker commands(frame);
    EXPECT_FALSE(commands.Running());
    {
        const c_commandScope outer(commands);
        {
            const c_commandScope inner(commands);
            EXPECT_TRUE(commands.Running());
            commands.CloseWhenDone();
        }
        EXPECT_TRUE(commands.Running());
        EXPECT_EQ(frame.closesPosted, 0);
        commands.CloseWhenDone();
    }
    EXPECT_FALSE(commands.Running());
    EXPECT_EQ(frame.closesPosted, 1);

    // Carried out, the request is gone: later commands close nothing.
    {
        const c_commandScope later(commands);
    }
    EXPECT_EQ(frame.closesPosted, 1);
}

}  // namespace
