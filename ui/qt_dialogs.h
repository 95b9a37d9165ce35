#pragma once

#include <QWidget>
#include <functional>

#include "present/ports.h"

// The modal boxes and dialogs of the Qt window, and the desktop's file manager.
class c_qtDialogs final : public c_dialogPort {
public:
    explicit c_qtDialogs(QWidget& owner) : parent(owner) {}

    bool AskYesNo(const c_question& question) override;
    void ShowMessage(const c_message& message) override;
    std::optional<std::string> ChooseFolder(const std::string& title, const std::string& startFolder) override;
    std::optional<std::string> ChooseSaveFile(const c_saveQuestion& question) override;
    void ShowTextList(const c_textList& list) override;
    void ShowAbout(const c_aboutBox& box) override;
    std::optional<int> ChooseItem(const c_choice& choice) override;
    bool OpenFolder(const std::string& path) override;

    // Stand-ins for the modal boxes and the desktop's file manager; a set one is used
    // instead of the real thing, so that tests can answer without a person.
    struct c_standIns {
        std::function<bool(const std::string& text, const std::string& caption)> question;
        std::function<void(const std::string& text, const std::string& caption)> errorBox;
        std::function<void(const std::string& text)> infoBox;
        std::function<std::optional<std::string>(const std::string& title, const std::string& startFolder)> folderDialog;
        std::function<std::optional<std::string>(const std::string& title, const std::string& suggestion)> saveDialog;
        // The index chosen from the items shown; nothing is a cancel.
        std::function<std::optional<int>(const c_choice& choice)> choice;
        // Whether the desktop took the folder to open.
        std::function<bool(const std::string& path)> openFolder;
    };
    static c_standIns standIns;

private:
    QWidget& parent;
};
