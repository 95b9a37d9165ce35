#include "present/window_service.h"

#include <filesystem>
#include <system_error>

#include "app/app_state.h"
#include "app/box_captions.h"
#include "app/user_folders.h"
#include "present/command_scope.h"
#include "present/display_text.h"
#include "present/window_texts.h"
#include "present/work_session.h"
#include "support/utf8_path.h"

void c_windowService::SetStatusText(const std::string& text)
{
    statusText = DisplayText(text);
    ports.frame.SetStatusText(statusText);
}

void c_windowService::SetWaitCursor(bool on)
{
    ports.frame.SetCursor(on ? c_cursor::wait : c_cursor::arrow);
}

void c_windowService::PeekMessages()
{
    // Long loops peek before every item. Repainting a long list each time would cost more
    // than the work itself, so the window is brought up to date some thirty times a second,
    // which is all the eye needs of a status text.
    constexpr auto kRepaintInterval = std::chrono::milliseconds(30);
    const auto now = std::chrono::steady_clock::now();
    if (now - lastPeek < kRepaintInterval) {
        return;
    }
    ports.thread.ProcessPaints();
    lastPeek = std::chrono::steady_clock::now();
}

bool c_windowService::AskYesNo(const std::string& text, const std::string& caption)
{
    return ports.dialogs.AskYesNo({DisplayText(text), DisplayText(caption), WindowText(c_text::yes), WindowText(c_text::no)});
}

void c_windowService::ShowErrorBox(const std::string& text, const std::string& caption)
{
    ports.dialogs.ShowMessage({DisplayText(text), DisplayText(caption), c_messageKind::plain});
}

void c_windowService::ShowInfoBox(const std::string& text)
{
    ports.dialogs.ShowMessage({DisplayText(text), WindowText(c_text::programName), c_messageKind::information});
}

void c_windowService::ShowTextureErrors()
{
    c_textList list;
    list.caption = WindowText(c_text::errorListCaption);
    list.ok = WindowText(c_text::ok);
    list.items.reserve(c_appState.txtrErrors.size());
    for (const std::string& line : c_appState.txtrErrors) {
        list.items.push_back(DisplayText(line));
    }
    ports.dialogs.ShowTextList(list);
}

void c_windowService::PostCloseRequest()
{
    // A close asked for by a command (Exit, a working folder refused) waits for it to end.
    if (tracker.Running()) {
        tracker.CloseWhenDone();
        return;
    }
    ports.frame.PostClose();
}

void c_windowService::FitListColumns()
{
    ports.list.FitColumns();
}

void c_windowService::UpdateListHeader()
{
    ports.list.HeaderChanged();
}

std::optional<std::string> c_windowService::BrowseForFolder(const std::string& title)
{
    // The game's folder when one is chosen, so that a change starts from it; else home,
    // where a first search for the game begins.
    const std::string& game = c_appState.OblivionData;
    std::error_code error;
    const bool gameThere = !game.empty() && std::filesystem::is_directory(PathFromUtf8(game), error);
    return ports.dialogs.ChooseFolder(DisplayText(title), gameThere ? game : HomeFolder());
}

void c_windowService::OpenFolder(const std::string& path)
{
    // Without a file manager to take it, the user at least learns where the folder is.
    if (!ports.dialogs.OpenFolder(path)) {
        ShowErrorBox(FormatText(c_text::folderNotOpened, {DisplayText(path)}), ErrorCaption());
    }
}

void c_windowService::RunWork(const std::function<void(c_progress&)>& work)
{
    session.Run(work);
}
