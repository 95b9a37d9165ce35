#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "present/main_presenter.h"
#include "present/menu_table.h"
#include "present/ports.h"
#include "present/window_texts.h"
#include "present/work_session.h"
#include "tests/fakes/port_log.h"

// The main window's frame for tests: records what it is told and, as a window does, reads
// menu texts, command states and progress back from the presentation when told they
// changed.
class c_fakeFramePort final : public c_framePort {
public:
    struct c_commandState {
        bool enabled = false;
        bool checked = false;
    };

    explicit c_fakeFramePort(c_portLog& portLog) : log(portLog) {}

    void Attach(c_mainPresenter& mainPresenter)
    {
        presenter = &mainPresenter;
        work = &mainPresenter.Work();
    }
    // A frame over a work session alone.
    void AttachWork(const c_workSession& session) { work = &session; }

    void MenusRelabelled() override
    {
        log.Add("frame.MenusRelabelled");
        ++relabels;
        for (int menu = 0; menu < kMenuCount; ++menu) {
            menuTitles[menu] = WindowText(MenuTitle(menu));
        }
        for (const c_menuItem& item : MenuItems()) {
            if (item.command != 0) {
                itemTexts[item.command] = WindowText(item.text);
            }
        }
    }

    void CommandStatesChanged() override
    {
        log.Add("frame.CommandStatesChanged");
        if (presenter == nullptr) {
            return;
        }
        for (const c_menuItem& item : MenuItems()) {
            if (item.command != 0) {
                states[item.command] = {presenter->Enabled(item.command), item.checkable && presenter->Checked(item.command)};
            }
        }
    }

    void SetStatusText(const std::string& text) override
    {
        log.Add("frame.SetStatusText " + text);
        statusTexts.push_back(text);
    }

    void SetCursor(c_cursor shown) override
    {
        log.Add("frame.SetCursor");
        cursor = shown;
    }

    // The user's input while long work runs is handled as soon as the progress part shows,
    // before the work's thread starts: a cancel is then seen at the work's first look.
    void WorkBegun() override
    {
        log.Add("frame.WorkBegun");
        ++worksBegun;
        working = true;
        ReadProgress();
        std::deque<std::function<void()>> input = std::move(inputWhileWorking);
        inputWhileWorking.clear();
        for (const std::function<void()>& act : input) {
            act();
        }
    }

    void ProgressChanged() override { ReadProgress(); }

    void WorkEnded() override
    {
        log.Add("frame.WorkEnded");
        ++worksEnded;
        working = false;
    }

    void ShowInspector(bool shown) override
    {
        log.Add(shown ? "frame.ShowInspector on" : "frame.ShowInspector off");
        inspectorShown = shown;
        TellInspector();
    }

    void ShowWindow(bool maximized) override
    {
        log.Add("frame.ShowWindow");
        ++windowShows;
        windowShown = true;
        shownMaximized = maximized;
        TellInspector();
    }

    void PostClose() override
    {
        log.Add("frame.PostClose");
        ++closesPosted;
    }

    const std::string& StatusText() const
    {
        static const std::string none;
        return statusTexts.empty() ? none : statusTexts.back();
    }

    // What the user does while the next long work runs.
    std::deque<std::function<void()>> inputWhileWorking;

    std::map<int, std::string> menuTitles;
    std::map<int, std::string> itemTexts;
    std::map<int, c_commandState> states;
    int relabels = 0;
    std::vector<std::string> statusTexts;
    c_cursor cursor = c_cursor::arrow;
    int worksBegun = 0;
    int worksEnded = 0;
    bool working = false;
    // Each progress text read, a repeat of the one before left out.
    std::vector<std::string> progressTexts;
    int progressDone = 0;
    int progressTotal = 0;
    bool inspectorShown = false;
    bool windowShown = false;
    bool shownMaximized = false;
    int windowShows = 0;
    int closesPosted = 0;

private:
    void ReadProgress()
    {
        if (work == nullptr) {
            return;
        }
        progressDone = work->Done();
        progressTotal = work->Total();
        const std::string text = work->ProgressText();
        if (progressTexts.empty() || progressTexts.back() != text) {
            progressTexts.push_back(text);
        }
    }

    // The inspector pane is seen only while both it and the window are.
    void TellInspector()
    {
        const bool seen = inspectorShown && windowShown;
        if (presenter != nullptr && seen != inspectorSeen) {
            inspectorSeen = seen;
            presenter->Inspector().SetShown(seen);
        }
    }

    c_portLog& log;
    c_mainPresenter* presenter = nullptr;
    const c_workSession* work = nullptr;
    bool inspectorSeen = false;
};
