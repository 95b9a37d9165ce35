// Drives quillmere.exe from outside, step by step, as a user would, with the window's
// messages: keys and menu commands posted to the main window, boxes found by caption and
// their buttons pressed, the list's rows and the work's Cancel button watched. Each step
// is an argument followed by its own; the first step that fails ends the run with 1.
//
//   quillmere-window-driver STEP... where a STEP is one of
//     window                  wait for the main window
//     key F3..F7|Escape|Down|Return  a key pressed in the main window
//     key-in ID KEY           a key pressed in the control of that id
//     type ID TEXT            the text typed into the control of that id
//     text ID TEXT            wait until the control of that id shows the text
//     command ID              a menu command
//     answer CAPTION BUTTON   the box of that caption: its Yes button must read BUTTON; Yes
//     close CAPTION           the box of that caption: closed as Esc closes it
//     rows N                  wait until the NIF list has N rows and no work runs; says how
//                             long it took, and how long since the last key
//     idle                    wait until no work runs
//     cancel DELAY MS         Esc DELAY ms into the work; the work must end within MS and the
//                             window stay open
//     click ID                a click on the button or check box of that id
//     move X Y W H            the window's placement
//     gone                    wait until the window has closed
//     sleep MS
#include <windows.h>
#include <commctrl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/wide_text.h"
#include "win/window_ids.h"

namespace {

using c_clock = std::chrono::steady_clock;

// Waiting for the program under Wine is slow on a loaded machine; a minute is plenty.
constexpr auto kPatience = std::chrono::seconds(120);

HWND mainWindow = nullptr;
// When the last key was pressed: the rows step tells how long the key's work took in all.
c_clock::time_point lastKey = c_clock::now();

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "window-driver: %s\n", what.c_str());
    std::exit(1);
}

long long MillisecondsSince(c_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(c_clock::now() - start).count();
}

// Polls until the condition holds; fails with the text when patience runs out.
void WaitFor(const std::function<bool()>& condition, const std::string& what, c_clock::duration patience = kPatience)
{
    const auto start = c_clock::now();
    while (!condition()) {
        if (c_clock::now() - start > patience) {
            Fail("timed out waiting for " + what);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

HWND Control(int id)
{
    return GetDlgItem(mainWindow, id);
}

// The message count of a control of the other process, asked without a pointer.
LRESULT Ask(HWND control, UINT message)
{
    DWORD_PTR result = 0;
    if (SendMessageTimeoutW(control, message, 0, 0, SMTO_ABORTIFHUNG, 10000, &result) == 0) {
        return -1;
    }
    return static_cast<LRESULT>(result);
}

bool Working()
{
    return IsWindowVisible(Control(idCancel)) != FALSE;
}

// A box of the program with this caption.
HWND FindBox(const std::string& caption)
{
    const std::wstring wanted = WideFromUtf8(caption);
    DWORD program = 0;
    GetWindowThreadProcessId(mainWindow, &program);
    for (HWND box = FindWindowW(L"#32770", wanted.c_str()); box != nullptr;
         box = FindWindowExW(nullptr, box, L"#32770", wanted.c_str())) {
        DWORD owner = 0;
        GetWindowThreadProcessId(box, &owner);
        if (owner == program && IsWindowVisible(box) != FALSE) {
            return box;
        }
    }
    return nullptr;
}

// A window's text, asked of the program that owns it.
std::string Text(HWND control)
{
    wchar_t text[512] = {};
    DWORD_PTR length = 0;
    SendMessageTimeoutW(control, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 10000, &length);
    return Utf8FromWide(text);
}

void Press(HWND box, int button)
{
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
}

WPARAM VirtualKey(const std::string& name)
{
    if (name == "Escape") {
        return VK_ESCAPE;
    }
    if (name == "Down") {
        return VK_DOWN;
    }
    if (name == "Return") {
        return VK_RETURN;
    }
    if (name.size() == 2 && name[0] == 'F' && name[1] >= '1' && name[1] <= '9') {
        return static_cast<WPARAM>(VK_F1 + (name[1] - '1'));
    }
    Fail("no such key: " + name);
}

void PressKey(HWND target, WPARAM key)
{
    PostMessageW(target, WM_KEYDOWN, key, 1);
    PostMessageW(target, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
}

// The steps' arguments, taken one by one.
class c_arguments {
public:
    c_arguments(int count, char** values) : items(values + 1, values + count) {}
    bool More() const { return next < items.size(); }
    std::string Take()
    {
        if (!More()) {
            Fail("a step lacks an argument");
        }
        return items[next++];
    }
    int TakeNumber() { return std::atoi(Take().c_str()); }

private:
    std::vector<std::string> items;
    std::size_t next = 0;
};

void Step(const std::string& step, c_arguments& arguments)
{
    if (step == "window") {
        WaitFor([] {
            mainWindow = FindWindowW(kMainWindowClass, nullptr);
            return mainWindow != nullptr && IsWindowVisible(mainWindow) != FALSE;
        }, "the main window");
    } else if (step == "key") {
        const WPARAM key = VirtualKey(arguments.Take());
        // Down goes to the list, to select its first row; the others to the window.
        PressKey(key == VK_DOWN ? Control(idList) : mainWindow, key);
        lastKey = c_clock::now();
    } else if (step == "key-in") {
        const HWND control = Control(arguments.TakeNumber());
        PressKey(control, VirtualKey(arguments.Take()));
        lastKey = c_clock::now();
    } else if (step == "type") {
        const HWND control = Control(arguments.TakeNumber());
        for (const wchar_t letter : WideFromUtf8(arguments.Take())) {
            PostMessageW(control, WM_CHAR, letter, 1);
        }
    } else if (step == "text") {
        const HWND control = Control(arguments.TakeNumber());
        const std::string wanted = arguments.Take();
        WaitFor([&] { return Text(control) == wanted; }, "'" + wanted + "' (shown: '" + Text(control) + "')",
                std::chrono::seconds(20));
    } else if (step == "command") {
        PostMessageW(mainWindow, WM_COMMAND, MAKEWPARAM(arguments.TakeNumber(), 0), 0);
    } else if (step == "answer") {
        const std::string caption = arguments.Take();
        const std::string yes = arguments.Take();
        HWND box = nullptr;
        WaitFor([&] { return (box = FindBox(caption)) != nullptr; }, "the box '" + caption + "'");
        // The hook names the buttons as the box activates: give it that moment.
        WaitFor([&] { return Text(GetDlgItem(box, IDYES)) == yes; }, "the Yes button of '" + caption + "' to read '" + yes + "'",
                std::chrono::seconds(5));
        Press(box, IDYES);
        WaitFor([&] { return IsWindow(box) == FALSE; }, "the box '" + caption + "' to close");
    } else if (step == "close") {
        const std::string caption = arguments.Take();
        HWND box = nullptr;
        WaitFor([&] { return (box = FindBox(caption)) != nullptr; }, "the box '" + caption + "'");
        // Not OK: Enter in the data list opens the folder, and a posted OK comes as Enter would.
        Press(box, IDCANCEL);
        WaitFor([&] { return IsWindow(box) == FALSE; }, "the box '" + caption + "' to close");
    } else if (step == "rows") {
        const int wanted = arguments.TakeNumber();
        const auto start = c_clock::now();
        WaitFor([&] { return Ask(Control(idList), LVM_GETITEMCOUNT) == wanted && !Working(); },
                std::to_string(wanted) + " rows (the list has " + std::to_string(Ask(Control(idList), LVM_GETITEMCOUNT)) + ")");
        std::printf("rows: %d after %lld ms, %lld ms after the last key\n", wanted, MillisecondsSince(start),
                    MillisecondsSince(lastKey));
    } else if (step == "idle") {
        WaitFor([] { return !Working(); }, "the work to end");
    } else if (step == "cancel") {
        const int delay = arguments.TakeNumber();
        const long long bound = arguments.TakeNumber();
        WaitFor(Working, "work to begin");
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        if (!Working()) {
            Fail("the work ended before Esc");
        }
        const auto start = c_clock::now();
        PressKey(mainWindow, VK_ESCAPE);
        WaitFor([] { return !Working(); }, "the cancelled work to end");
        const long long took = MillisecondsSince(start);
        std::printf("cancel: the work ended %lld ms after Esc\n", took);
        if (took > bound) {
            Fail("the work ended " + std::to_string(took) + " ms after Esc, more than " + std::to_string(bound));
        }
        if (IsWindow(mainWindow) == FALSE) {
            Fail("the window closed on Esc during work");
        }
    } else if (step == "click") {
        PostMessageW(Control(arguments.TakeNumber()), BM_CLICK, 0, 0);
    } else if (step == "move") {
        const int x = arguments.TakeNumber();
        const int y = arguments.TakeNumber();
        const int width = arguments.TakeNumber();
        const int height = arguments.TakeNumber();
        SetWindowPos(mainWindow, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (step == "gone") {
        WaitFor([] { return IsWindow(mainWindow) == FALSE; }, "the window to close");
    } else if (step == "sleep") {
        std::this_thread::sleep_for(std::chrono::milliseconds(arguments.TakeNumber()));
    } else {
        Fail("no such step: " + step);
    }
    std::printf("done: %s\n", step.c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    c_arguments arguments(argc, argv);
    while (arguments.More()) {
        Step(arguments.Take(), arguments);
    }
    return 0;
}
