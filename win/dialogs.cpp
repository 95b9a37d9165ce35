/*
 * Hands the presentation's questions, choices and lists to one function each, passing the main
 * window as owner. ShowMessage and OpenFolder call Windows directly instead. Texts arrive as UTF-8
 * and are converted just before the system call.
 */
#include "win/dialogs.h"

#include <shellapi.h>

#include "support/wide_text.h"
#include "win/about_box.h"
#include "win/choice_box.h"
#include "win/folder_dialog.h"
#include "win/question_box.h"
#include "win/save_dialog.h"
#include "win/text_list_box.h"

bool c_dialogs::AskYesNo(const c_question& question)
{
    return AskQuestion(owner, question);
}

void c_dialogs::ShowMessage(const c_message& message)
{
    const std::wstring caption = WideFromUtf8(message.caption);
    // A null caption makes Windows put its own default title on the box, which an empty string
    // would not do.
    MessageBoxW(owner, WideFromUtf8(message.text).c_str(), caption.empty() ? nullptr : caption.c_str(),
                MB_OK | (message.kind == c_messageKind::information ? MB_ICONINFORMATION : 0));
}

std::optional<std::string> c_dialogs::ChooseFolder(const std::string& title, const std::string& startFolder)
{
    return ChooseFolderDialog(owner, title, startFolder);
}

std::optional<std::string> c_dialogs::ChooseSaveFile(const c_saveQuestion& question)
{
    return ChooseSaveFileDialog(owner, question);
}

void c_dialogs::ShowTextList(const c_textList& list)
{
    ShowTextListBox(owner, list);
}

void c_dialogs::ShowAbout(const c_aboutBox& box)
{
    ShowAboutBox(owner, box);
}

std::optional<int> c_dialogs::ChooseItem(const c_choice& choice)
{
    return ShowChoiceBox(owner, choice);
}

bool c_dialogs::OpenFolder(const std::string& path)
{
    const std::wstring folder = WideFromUtf8(path);
    // ShellExecute tells success by a value above 32.
    for (const wchar_t* verb : {L"explore", L"open"}) {
        // The explore verb is tried first and open is the fallback; the first success ends the
        // loop, so false means that both failed.
        if (reinterpret_cast<INT_PTR>(ShellExecuteW(owner, verb, folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL)) > 32) {
            return true;
        }
    }
    return false;
}
