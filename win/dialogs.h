/*
 * Implements the presentation's dialog port for one window. The window handle is its only state,
 * so the calls do not depend on each other and need no order.
 */
#pragma once

#include <windows.h>

#include "present/ports.h"

// The presentation's boxes and dialogs, owned by the main window.
class c_dialogs final : public c_dialogPort {
public:
    explicit c_dialogs(HWND window) : owner(window) {}

    bool AskYesNo(const c_question& question) override;
    void ShowMessage(const c_message& message) override;
    std::optional<std::string> ChooseFolder(const std::string& title, const std::string& startFolder) override;
    std::optional<std::string> ChooseSaveFile(const c_saveQuestion& question) override;
    void ShowTextList(const c_textList& list) override;
    void ShowAbout(const c_aboutBox& box) override;
    std::optional<int> ChooseItem(const c_choice& choice) override;
    bool OpenFolder(const std::string& path) override;

private:
    // Borrowed, not destroyed here; the window has to outlive the boxes shown for it.
    HWND owner;
};
