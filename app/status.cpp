#include "app/status.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <utility>

#include "app/app_state.h"
#include "app/box_captions.h"
#include "app/progress.h"
#include "app/window_system.h"

void ShowError(std::string text)
{
    if (c_appState.mainFrm != nullptr) {
        c_appState.mainFrm->ShowErrorBox(text, ErrorCaption());
    }
}

void SetStatus(const std::string& text)
{
    if (c_appState.mainFrm != nullptr) {
        c_appState.mainFrm->SetStatusText(text);
    }
}

void KeepWaiting()
{
    c_windowSystem* frame = c_appState.mainFrm;
    if (frame != nullptr) {
        if (c_appState.waitCursorOn != 1) {
            frame->SetWaitCursor(true);
        }
        frame->PeekMessages();
    }
    c_appState.waitCursorOn = 1;
}

void SetStatusWait(const std::string& text)
{
    SetStatus(text);
    KeepWaiting();
}

void SetStatusNumber(std::uint32_t number)
{
    // Shown once a row on long fills: formatted into the text's own room, no allocation.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    c_appState.statusNumber.assign(digits, end);
    SetStatusWait(c_appState.statusNumber);
}

void ShowWindowsError()
{
    const long code = errno;
    char text[1024];
    std::snprintf(text, sizeof text, "%li - %s", code, std::strerror(static_cast<int>(code)));
    if (c_appState.mainFrm != nullptr) {
        c_appState.mainFrm->ShowInfoBox(text);
    }
}

void RestoreArrowCursor()
{
    if (c_appState.waitCursorOn != 0 && c_appState.mainFrm != nullptr) {
        c_appState.mainFrm->SetWaitCursor(false);
    }
    c_appState.waitCursorOn = 0;
}

void RunLongWork(const std::function<void(c_progress&)>& work)
{
    if (c_appState.mainFrm != nullptr) {
        c_appState.mainFrm->RunWork(work);
        return;
    }
    c_silentProgress silent;
    work(silent);
}
