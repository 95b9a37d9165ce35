#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/app_state.h"
#include "app/progress.h"
#include "app/status.h"
#include "present/work_session.h"
#include "tests/fakes/fake_frame_port.h"
#include "tests/fakes/fake_window.h"
#include "tests/fakes/fake_window_thread.h"
#include "tests/present/presenter_fixture.h"

namespace {

using Texts = std::vector<std::string>;

// A work session over a fake window, in English.
class WorkSession : public ::testing::Test {
protected:
    WorkSession() { frame.AttachWork(session); }
    void SetUp() override { c_appState.language = 9; }
    void TearDown() override { c_appState = c_applicationState{}; }

    // Called by the work: returns once the window has looked at its progress.
    void WindowLooks()
    {
        std::promise<void> looked;
        thread.Post([&looked] { looked.set_value(); });
        looked.get_future().wait();
    }

    c_fakeWindowThread thread;
    c_portLog log;
    c_fakeFramePort frame{log};
    c_workSession session{thread, frame};
};

TEST_F(WorkSession, ProgressSaysHowFarTheWorkGot)
{
    for (const std::int16_t language : {std::int16_t{9}, std::int16_t{7}}) {
        c_appState.language = language;
        frame.progressTexts.clear();
        session.Run([this](c_progress& progress) {
            WindowLooks();
            progress.Step(3, "C:\\Data\\Oblivion - Meshes:bsa\\meshes\\a.nif");
            WindowLooks();
            progress.SetTotal(10);
            progress.Step(4, "/data/meshes/\xC4pfel.nif");
            WindowLooks();
        });
        // Nothing before anything is found; what was found while the total is not known;
        // then how far of how much; file names as shown, Windows-1252 ones too.
        const Texts expected = language == 7 ? Texts{"", "3: a.nif", "4 von 10: \xC3\x84pfel.nif"}
                                             : Texts{"", "3: a.nif", "4 of 10: \xC3\x84pfel.nif"};
        EXPECT_EQ(frame.progressTexts, expected);
        EXPECT_EQ(frame.progressDone, 4);
        EXPECT_EQ(frame.progressTotal, 10);
    }
    // A new run starts from nothing.
    frame.progressTexts.clear();
    session.Run([](c_progress&) {});
    EXPECT_EQ(frame.progressTexts, Texts{""});
}

TEST_F(WorkSession, TheWindowIsBusyWhileTheWorkRunsAndRunsWhatIsPosted)
{
    std::vector<std::string> seen;
    frame.inputWhileWorking.push_back([&] { seen.push_back(session.Running() ? "running" : "idle"); });
    session.Run([&](c_progress&) {
        std::promise<std::thread::id> ranOn;
        thread.Post([&] {
            seen.push_back(frame.cursor == c_cursor::busy && frame.working && session.Running() ? "busy" : "not busy");
            ranOn.set_value(std::this_thread::get_id());
        });
        seen.push_back(ranOn.get_future().get() == std::this_thread::get_id() ? "on the work's thread" : "on another");
    });
    EXPECT_EQ(seen, (Texts{"running", "busy", "on another"}));
    EXPECT_FALSE(session.Running());
    EXPECT_FALSE(frame.working);
    EXPECT_EQ(frame.cursor, c_cursor::arrow);
    EXPECT_LT(log.Find("frame.WorkBegun"), log.Find("frame.SetCursor"));
    EXPECT_EQ(frame.worksEnded, 1);
}

TEST_F(WorkSession, CancelStopsTheWorkAtItsNextLook)
{
    // The user presses Cancel while the work runs; the work, which ends only when
    // cancelled, ends.
    session.Run([&](c_progress& progress) {
        thread.Post([this] { session.Cancel(); });
        while (!progress.CancelRequested()) {
            WindowLooks();
        }
    });
    // Cancelling without work does nothing, and the next work is not cancelled.
    session.Cancel();
    bool cancelled = true;
    session.Run([&](c_progress& progress) { cancelled = progress.CancelRequested(); });
    EXPECT_FALSE(cancelled);
}

TEST_F(WorkSession, TheWorksStatusTextIsShownOnceWhereStatusTextsGo)
{
    c_fakeWindow windowSystem;
    const c_mainFrameScope shownThere(windowSystem);
    session.Run([this](c_progress& progress) {
        progress.Status("Reading \xC4");
        WindowLooks();
        WindowLooks();
    });
    EXPECT_EQ(windowSystem.statusTexts, Texts{"Reading \xC4"});
}

TEST_F(WorkSession, WhatTheWorkThrewIsThrownOnTheWindowsThreadOnceTheWorkHasEnded)
{
    std::thread::id thrownOn;
    try {
        session.Run([&](c_progress&) {
            thrownOn = std::this_thread::get_id();
            throw std::runtime_error("disk gone");
        });
        ADD_FAILURE() << "nothing thrown";
    } catch (const std::runtime_error& failure) {
        EXPECT_STREQ(failure.what(), "disk gone");
    }
    EXPECT_NE(thrownOn, std::this_thread::get_id());
    EXPECT_FALSE(session.Running());
    EXPECT_FALSE(frame.working);
    EXPECT_EQ(frame.cursor, c_cursor::arrow);
    // The window goes on: the next work runs.
    bool ran = false;
    session.Run([&](c_progress&) { ran = true; });
    EXPECT_TRUE(ran);
}

class Work : public c_presenterTest {};

// The status text as shown is the presenter's too, whoever said it.
TEST_F(Work, TheStatusTextOfTheWorkIsThePresentersStatusText)
{
    Start();
    RunLongWork([](c_progress& progress) { progress.Status("Packing \xC4"); });
    EXPECT_EQ(window.frame.StatusText(), "Packing \xC3\x84");
    EXPECT_EQ(presenter->StatusText(), window.frame.StatusText());
}

}  // namespace
