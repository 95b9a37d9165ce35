/*
 * Runs the main window: it creates the regions, places them and passes messages to the presenter,
 * which acts back on the window through its port methods. Procedure finds the object through the
 * window's user data and hands each message to Handle, which sorts it out to Command, Notify, the
 * split bars or the presenter. The thread object calls PreTranslate, HeldBack and Flush through
 * hooks set in the constructor. Layout computes the places of all regions from treeWidth,
 * inspectorHeight and metrics, so a change to one of these takes effect with the next Layout.
 */
#include "win/main_window.h"

#include <algorithm>

#include <shellapi.h>
#include <windowsx.h>

#include "app/app_state.h"
#include "present/window_texts.h"
#include "support/wide_text.h"
#include "win/key_map.h"
#include "win/window_ids.h"

namespace {

// Sent to itself by PostClose: the close is handled as the user's would be, after the
// event that asked for it.
constexpr UINT kClose = WM_APP + 2;

bool IsInput(UINT message)
{
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
}

void RegisterClassOnce()
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    if (GetClassInfoExW(GetModuleHandleW(nullptr), kMainWindowClass, &windowClass) != FALSE) {
        return;
    }
    windowClass.style = CS_DBLCLKS;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(1));
    windowClass.hIconSm = windowClass.hIcon;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kMainWindowClass;
    // The class begins with the default procedure; the constructor puts Procedure in its place
    // once the window knows its object.
    windowClass.lpfnWndProc = DefWindowProcW;
    RegisterClassExW(&windowClass);
}

}  // namespace

c_mainWindow::c_mainWindow()
{
    RegisterClassOnce();
    const c_applicationState& state = c_appState;
    window = CreateWindowExW(WS_EX_ACCEPTFILES, kMainWindowClass, WideFromUtf8(WindowText(c_text::programName)).c_str(),
                             WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, state.WindowLeft, state.WindowTop, state.WindowWidth,
                             state.WindowHeight, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    // The address goes in before the procedure that reads it. Messages sent during CreateWindowExW
    // have gone to DefWindowProcW, so Handle does not meet a half-made window there.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure));
    treeWidth = state.Splitter;
    inspectorShown = state.Inspector != 0;
    CreateRegions();
    thread.Attach(window);
    thread.preTranslate = [this](MSG& message) { return PreTranslate(message); };
    thread.heldBack = [this](const MSG& message) { return HeldBack(message); };
    thread.beforePaints = [this] { Flush(); };

    // The ports are made from the regions, so those have to exist by now. The menu bar comes later
    // still, because its callbacks ask the presenter.
    presenter = std::make_unique<c_mainPresenter>(c_windowPorts{thread, *this, *form, *tree, *inspector, *dialogs});
    tree->Connect(*presenter);
    form->Connect(*presenter);
    inspector->Connect(presenter->Inspector());
    menuBar = std::make_unique<c_menuBar>(
        window, [this](int command) { return presenter->Enabled(command); },
        [this](int command) { return presenter->Checked(command); });
    inspector->Show(inspectorShown);
    Layout();
}

// The presenter goes first, while the regions it works on still exist. After an ordinary close the
// window is already destroyed and the check skips it. Otherwise DestroyWindow sends WM_DESTROY,
// which detaches the thread a second time, so Detach has to bear being called twice.
c_mainWindow::~c_mainWindow()
{
    presenter.reset();
    thread.Detach();
    if (IsWindow(window) != FALSE) {
        DestroyWindow(window);
    }
}

void c_mainWindow::CreateRegions()
{
    status = std::make_unique<c_statusArea>(window, idCancel);
    tree = std::make_unique<c_treePane>(window, idTree);
    form = std::make_unique<c_listForm>(window, [this] { FlushLater(); });
    inspector = std::make_unique<c_inspectorPane>(window);
    dialogs = std::make_unique<c_dialogs>(window);
    // Needs all the regions, as it sends them the font. DefaultHeight below needs the metrics made
    // here, and is used when the saved height is 0 or less.
    ApplyMetrics(GetDpiForWindow(window));
    inspectorHeight = c_appState.InspectorHeight > 0 ? c_appState.InspectorHeight : inspector->DefaultHeight(*metrics);
}

void c_mainWindow::ApplyMetrics(UINT dpi)
{
    auto made = std::make_unique<c_uiMetrics>(dpi);
    status->SetFont(made->Font());
    form->SetFont(made->Font());
    inspector->SetFont(made->Font());
    SendMessageW(tree->Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(made->Font()), TRUE);
    // The controls hold the new font before the old one is freed.
    metrics = std::move(made);
}

int c_mainWindow::Run()
{
    presenter->Start();
    return thread.Run();
}

void c_mainWindow::Layout()
{
    // The metrics are set after the regions are made, so a null here means there may be nothing to
    // place yet.
    if (metrics == nullptr) {
        return;
    }
    status->Layout(*metrics);
    RECT client{};
    GetClientRect(window, &client);
    // A minimized window has an empty client area; without the limit the height would be negative.
    client.bottom = std::max(client.top, static_cast<LONG>(client.bottom - status->Height()));
    const int bar = metrics->Scale(5);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;

    // The tree keeps its width as the window grows; the right side takes the rest.
    const int left = std::clamp(treeWidth, 0, std::max(0, width - bar));
    SetWindowPos(tree->Handle(), nullptr, 0, 0, left, height, SWP_NOZORDER | SWP_NOACTIVATE);
    treeBar.Place({left, 0, left + bar, height});
    const int right = left + bar;

    // The inspector keeps its height; the form keeps room for its filter row, a few rows of
    // the list and its check boxes.
    RECT formArea{right, 0, client.right, client.bottom};
    if (inspectorShown) {
        // The form comes before the inspector when room is short. With a height of 400, a line of
        // 16 and a bar of 5, the form keeps 192 and the inspector gets at most 203, even if
        // inspectorHeight is 300.
        const int formLeast = std::min(height, 12 * metrics->LineHeight());
        const int shown = std::clamp(inspectorHeight, 0, std::max(0, height - formLeast - bar));
        shownInspectorHeight = shown;
        formArea.bottom = client.bottom - shown - bar;
        inspectorBar.Place({right, static_cast<int>(formArea.bottom), static_cast<int>(client.right), static_cast<int>(formArea.bottom) + bar});
        inspector->Layout({right, formArea.bottom + bar, client.right, client.bottom}, *metrics);
    } else {
        inspectorBar.Place({});
    }
    form->Layout(formArea, *metrics);
}

void c_mainWindow::ShowWindow(bool maximized)
{
    ::ShowWindow(window, maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    UpdateWindow(window);
    SetFocus(tree->Handle());
}

void c_mainWindow::MenusRelabelled()
{
    menuBar->Relabel();
    status->SetCancelText(WindowText(c_text::cancel));
}

void c_mainWindow::CommandStatesChanged()
{
    menuBar->Refresh();
}

void c_mainWindow::SetStatusText(const std::string& text)
{
    status->SetText(text);
    FlushLater();
}

// Many requests during one event end in a single posted Flush. A list fill and a run of status
// texts therefore share one update.
void c_mainWindow::FlushLater()
{
    if (!flushPosted) {
        flushPosted = true;
        thread.Post([this] { Flush(); });
    }
}

void c_mainWindow::Flush()
{
    // Cleared before the work, so that a request made during it posts a new Flush. The thread's
    // beforePaints hook calls this too, so it may run with nothing waiting.
    flushPosted = false;
    status->Flush();
    form->Flush();
}

void c_mainWindow::SetCursor(c_cursor shown)
{
    cursor = shown;
    const LPCWSTR name = cursor == c_cursor::wait ? IDC_WAIT : cursor == c_cursor::busy ? IDC_APPSTARTING : IDC_ARROW;
    ::SetCursor(LoadCursorW(nullptr, name));
}

void c_mainWindow::EnableMenus(bool enabled)
{
    HMENU bar = GetMenu(window);
    // The entries of the bar are addressed by position, since they open menus and have no command
    // id. A window without a menu skips the loop. DrawMenuBar is needed because the bar does not
    // redraw itself after such a change.
    for (int menu = 0; bar != nullptr && menu < GetMenuItemCount(bar); ++menu) {
        EnableMenuItem(bar, static_cast<UINT>(menu), MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
    }
    DrawMenuBar(window);
}

void c_mainWindow::WorkBegun()
{
    EnableMenus(false);
    status->ShowWork(true);
    status->Layout(*metrics);
}

void c_mainWindow::ProgressChanged()
{
    const c_workSession& work = presenter->Work();
    status->SetProgress(work.Done(), work.Total(), work.ProgressText());
}

void c_mainWindow::WorkEnded()
{
    status->ShowWork(false);
    status->Layout(*metrics);
    EnableMenus(true);
}

void c_mainWindow::ShowInspector(bool shown)
{
    inspectorShown = shown;
    inspector->Show(shown);
    presenter->Inspector().SetShown(shown);
    Layout();
}

void c_mainWindow::PostClose()
{
    PostMessageW(window, kClose, 0, 0);
}

// The rectangle is the window's present one, also when it is maximized or minimized, so it has to
// be read together with the two flags. The tree's width is taken from its window, after the limit
// in Layout. A hidden inspector reports the height 0.
c_placement c_mainWindow::Placement() const
{
    RECT outer{};
    GetWindowRect(window, &outer);
    c_placement result;
    result.left = outer.left;
    result.top = outer.top;
    result.width = outer.right - outer.left;
    result.height = outer.bottom - outer.top;
    result.maximized = IsZoomed(window) != FALSE;
    result.minimized = IsIconic(window) != FALSE;
    RECT treeRect{};
    GetWindowRect(tree->Handle(), &treeRect);
    result.treeWidth = treeRect.right - treeRect.left;
    result.inspectorHeight = inspectorShown ? shownInspectorHeight : 0;
    return result;
}

void c_mainWindow::Close()
{
    // The window stays if the presenter answers false. Otherwise DestroyWindow brings WM_DESTROY,
    // which posts the quit message.
    if (presenter->CloseRequested(Placement())) {
        DestroyWindow(window);
    }
}

// Answers true when the key has been used up here. Windows that are not this one or its children,
// such as dialogs, keep their own keys. Combinations with Alt come as WM_SYSKEYDOWN and so pass by
// untouched.
bool c_mainWindow::PreTranslate(MSG& message)
{
    if (message.hwnd != window && IsChild(window, message.hwnd) == FALSE) {
        return false;
    }
    if (message.message != WM_KEYDOWN) {
        return false;
    }
    if (const auto key = KeyOfVirtualKey(message.wParam)) {
        const bool control = GetKeyState(VK_CONTROL) < 0;
        const c_focus focus = message.hwnd == form->FilterBox() ? c_focus::filterBox : c_focus::elsewhere;
        if (presenter->KeyPressed(*key, control, focus)) {
            return true;
        }
    }
    // Return on a node reads it, as a double-click does.
    if (message.wParam == VK_RETURN && message.hwnd == tree->Handle()) {
        presenter->TreeNodeActivated();
        return true;
    }
    if (message.wParam == VK_TAB) {
        const bool backwards = GetKeyState(VK_SHIFT) < 0;
        // GetNextDlgTabItem goes by the WS_TABSTOP style and works for a window that is no dialog.
        // The key is used up even if there is nowhere to go.
        if (const HWND next = GetNextDlgTabItem(window, GetFocus(), backwards ? TRUE : FALSE)) {
            SetFocus(next);
        }
        return true;
    }
    return false;
}

bool c_mainWindow::HeldBack(const MSG& message) const
{
    // While work runs only Esc (which cancels), the Cancel button and the window's frame
    // (to move it, or close it, which cancels too) take input.
    if (message.hwnd != window && IsChild(window, message.hwnd) == FALSE) {
        return false;
    }
    if (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST) {
        return !(message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE);
    }
    if (IsInput(message.message)) {
        return message.hwnd != status->CancelButton();
    }
    if (message.message >= WM_NCMOUSEMOVE && message.message <= WM_NCXBUTTONDBLCLK) {
        // For these messages wParam is the part of the frame under the mouse. The menu bar is the
        // one part held back; the caption, borders and close button go on working.
        return message.wParam == HTMENU;
    }
    return false;
}

bool c_mainWindow::Notify(const NMHDR& header, LRESULT& result)
{
    std::optional<LRESULT> answer;
    if (header.hwndFrom == tree->Handle()) {
        answer = tree->Notify(header);
    } else if (header.hwndFrom == form->List()) {
        answer = form->Notify(header);
    }
    if (answer) {
        result = *answer;
    }
    // Without an answer result stays as it was, and Handle lets the default procedure deal with
    // the notification.
    return answer.has_value();
}

void c_mainWindow::Command(int id, int code, HWND from)
{
    if (id == idCancel && code == BN_CLICKED) {
        presenter->CancelWork();
        return;
    }
    // The form is asked before the menu, as its buttons and a menu item both send the code 0.
    if (form->Command(id, code)) {
        return;
    }
    // A menu item (no control sends it): run as any other way in, so that a command that
    // arrives while work runs, or while it is disabled, does nothing.
    if (from == nullptr && code == 0) {
        presenter->RunCommand(id);
    }
}

void c_mainWindow::MouseDown(POINT point)
{
    if (!treeBar.Press(window, point)) {
        inspectorBar.Press(window, point);
    }
}

void c_mainWindow::MouseMove(POINT point)
{
    if (treeBar.Dragging()) {
        treeWidth = std::max(0, treeBar.DraggedTo(point));
        Layout();
    } else if (inspectorBar.Dragging()) {
        RECT client{};
        GetClientRect(window, &client);
        const int bottom = client.bottom - status->Height();
        // Layout puts the bar directly above the inspector, so the height is what lies below the
        // bar. With the status area starting at 580, the bar dragged to 400 and a bar of 5, it is
        // 175.
        inspectorHeight = std::max(0, bottom - inspectorBar.DraggedTo(point) - metrics->Scale(5));
        Layout();
    }
}

bool c_mainWindow::SetCursorFor(POINT point)
{
    // A wait or busy cursor has precedence over the split bars, and has to be set again as the
    // mouse moves.
    if (cursor != c_cursor::arrow) {
        SetCursor(cursor);
        return true;
    }
    for (const c_splitBar* bar : {&treeBar, &inspectorBar}) {
        if (bar->Contains(point) || bar->Dragging()) {
            ::SetCursor(LoadCursorW(nullptr, bar->Cursor()));
            return true;
        }
    }
    return false;
}

LRESULT CALLBACK c_mainWindow::Procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<c_mainWindow*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
    return self != nullptr ? self->Handle(message, wParam, lParam) : DefWindowProcW(handle, message, wParam, lParam);
}

LRESULT c_mainWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case c_windowThread::kRunTasks:
        thread.RunTasks();
        return 0;
    case kClose:
    case WM_CLOSE:
        Close();
        return 0;
    case WM_DESTROY:
        thread.Detach();
        PostQuitMessage(0);
        return 0;
    case WM_SIZE:
        Layout();
        return 0;
    case WM_DPICHANGED: {
        ApplyMetrics(HIWORD(wParam));
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        // SetWindowPos sends no WM_SIZE if the size stays the same, but the new font and scale
        // need a layout even then. It also gives the form the address of the new metrics in place
        // of the freed ones.
        Layout();
        return 0;
    }
    case WM_INITMENUPOPUP:
        menuBar->Refresh(reinterpret_cast<HMENU>(wParam));
        return 0;
    case WM_COMMAND:
        Command(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_NOTIFY: {
        LRESULT result = 0;
        if (Notify(*reinterpret_cast<const NMHDR*>(lParam), result)) {
            return result;
        }
        break;
    }
    case WM_LBUTTONDOWN:
        MouseDown({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_MOUSEMOVE:
        MouseMove({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_LBUTTONUP:
    // The drag ends too when another window takes the capture and the button's release is not seen
    // here.
    case WM_CAPTURECHANGED:
        treeBar.Release();
        inspectorBar.Release();
        return 0;
    case WM_SETCURSOR: {
        POINT point{};
        GetCursorPos(&point);
        ScreenToClient(window, &point);
        // Child controls offer this message to their parent first, and TRUE stops them from
        // setting their own cursor. That is how the wait cursor also shows over the tree and the
        // list.
        if (LOWORD(lParam) == HTCLIENT && SetCursorFor(point)) {
            return TRUE;
        }
        break;
    }
    case WM_ACTIVATE:
        // The focus goes back where it was when the window is active again.
        if (LOWORD(wParam) == WA_INACTIVE) {
            lastFocus = GetFocus();
        }
        break;
    case WM_SETFOCUS:
        // Activation gives the focus to the window itself, which passes it on. The remembered
        // control may be gone by then, or may not be a child of this window; then the tree gets
        // it.
        SetFocus(lastFocus != nullptr && IsChild(window, lastFocus) != FALSE ? lastFocus : tree->Handle());
        return 0;
    case WM_DROPFILES: {
        const HDROP drop = reinterpret_cast<HDROP>(wParam);
        std::vector<std::string> paths;
        const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            // Asked without a buffer, DragQueryFileW gives the length without the terminator. A
            // path of 8 characters gets a buffer of 9, and the resize to the 8 copied drops the
            // terminator again.
            std::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
            path.resize(DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
            paths.push_back(Utf8FromWide(path));
        }
        // Frees the drop's memory, so the paths have to be copied out before.
        DragFinish(drop);
        if (presenter->AcceptsDrop(paths)) {
            presenter->Dropped(paths);
        }
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
