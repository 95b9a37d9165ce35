#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "present/ports.h"
#include "tests/fakes/port_log.h"

// Boxes and dialogs for tests: records what each showed and answers from queues, as the
// user would.
class c_fakeDialogPort final : public c_dialogPort {
public:
    struct c_folderQuestion {
        std::string title;
        std::string startFolder;
    };

    explicit c_fakeDialogPort(c_portLog& portLog) : log(portLog) {}

    bool AskYesNo(const c_question& question) override
    {
        log.Add("dialogs.AskYesNo " + question.text);
        questions.push_back(question);
        return Next(answers, true);
    }

    void ShowMessage(const c_message& message) override
    {
        log.Add("dialogs.ShowMessage " + message.text);
        messages.push_back(message);
    }

    std::optional<std::string> ChooseFolder(const std::string& title, const std::string& startFolder) override
    {
        log.Add("dialogs.ChooseFolder " + title);
        folderQuestions.push_back({title, startFolder});
        return Next(chosenFolders, std::optional<std::string>());
    }

    std::optional<std::string> ChooseSaveFile(const c_saveQuestion& question) override
    {
        log.Add("dialogs.ChooseSaveFile " + question.title);
        saveQuestions.push_back(question);
        return Next(chosenFiles, std::optional<std::string>());
    }

    void ShowTextList(const c_textList& list) override
    {
        log.Add("dialogs.ShowTextList " + list.caption);
        textLists.push_back(list);
        // What the user opens while the box is up, then OK.
        for (const int item : Next(itemsOpened, std::vector<int>())) {
            if (list.open) {
                list.open(item);
            }
        }
    }

    void ShowAbout(const c_aboutBox& box) override
    {
        log.Add("dialogs.ShowAbout");
        aboutBoxes.push_back(box);
    }

    std::optional<int> ChooseItem(const c_choice& choice) override
    {
        log.Add("dialogs.ChooseItem " + choice.caption);
        choices.push_back(choice);
        return Next(chosenItems, std::optional<int>());
    }

    bool OpenFolder(const std::string& path) override
    {
        log.Add("dialogs.OpenFolder " + path);
        openedFolders.push_back(path);
        return fileManager;
    }

    // Answers in turn; Yes once they run out.
    std::deque<bool> answers;
    // Folders, files and items chosen in turn; a cancel once they run out.
    std::deque<std::optional<std::string>> chosenFolders;
    std::deque<std::optional<std::string>> chosenFiles;
    std::deque<std::optional<int>> chosenItems;
    // For each text list in turn, the items the user opens with Enter before OK.
    std::deque<std::vector<int>> itemsOpened;
    // Whether the desktop has a file manager that takes folders.
    bool fileManager = true;

    std::vector<c_question> questions;
    std::vector<c_message> messages;
    std::vector<c_folderQuestion> folderQuestions;
    std::vector<c_saveQuestion> saveQuestions;
    std::vector<c_textList> textLists;
    std::vector<c_aboutBox> aboutBoxes;
    std::vector<c_choice> choices;
    std::vector<std::string> openedFolders;

private:
    template <typename T>
    static T Next(std::deque<T>& queue, T whenEmpty)
    {
        if (queue.empty()) {
            return whenEmpty;
        }
        T next = std::move(queue.front());
        queue.pop_front();
        return next;
    }

    c_portLog& log;
};
