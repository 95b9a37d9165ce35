#include "win/question_box.h"

#include <string>

#include "support/wide_text.h"

namespace {

// The texts for the box about to open on this thread, and the hook that puts them on its
// buttons when the box is activated.
struct c_buttonTexts {
    std::wstring yes;
    std::wstring no;
    HHOOK hook = nullptr;
};

thread_local c_buttonTexts* opening = nullptr;

LRESULT CALLBACK RenameButtons(int code, WPARAM wParam, LPARAM lParam)
{
    c_buttonTexts* texts = opening;
    if (texts == nullptr) {
        return 0;
    }
    const HHOOK hook = texts->hook;
    if (code == HCBT_ACTIVATE) {
        const HWND box = reinterpret_cast<HWND>(wParam);
        SetDlgItemTextW(box, IDYES, texts->yes.c_str());
        SetDlgItemTextW(box, IDNO, texts->no.c_str());
        // Only the box's own activation: windows it opens keep their texts.
        opening = nullptr;
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

}  // namespace

bool AskQuestion(HWND owner, const c_question& question)
{
    c_buttonTexts texts{WideFromUtf8(question.yes), WideFromUtf8(question.no), nullptr};
    texts.hook = SetWindowsHookExW(WH_CBT, RenameButtons, nullptr, GetCurrentThreadId());
    opening = &texts;
    const int answer = MessageBoxW(owner, WideFromUtf8(question.text).c_str(), WideFromUtf8(question.caption).c_str(),
                                   MB_YESNO | MB_ICONQUESTION);
    opening = nullptr;
    if (texts.hook != nullptr) {
        UnhookWindowsHookEx(texts.hook);
    }
    return answer == IDYES;
}
