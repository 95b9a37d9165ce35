/*
 * Builds a window's menu bar from the menu table and keeps the grey and check states of its
 * commands in step with two callbacks. Relabel replaces the whole bar and then refreshes it, since
 * newly appended items start enabled and unchecked. A refresh walks the live menus by position and
 * asks the callbacks about each command id it finds.
 */
#include "win/menu_bar.h"

#include <utility>

#include "present/menu_table.h"
#include "support/wide_text.h"
#include "win/gdi_objects.h"

c_menuBar::c_menuBar(HWND owner, c_state isEnabled, c_state isChecked)
    : window(owner), enabled(std::move(isEnabled)), checked(std::move(isChecked))
{
}

void c_menuBar::Relabel()
{
    c_menu bar(CreateMenu());
    HMENU dropDowns[kMenuCount] = {};
    for (int menu = 0; menu < kMenuCount; ++menu) {
        dropDowns[menu] = CreatePopupMenu();
        AppendMenuW(bar.Get(), MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(dropDowns[menu]),
                    WideFromUtf8(WindowText(MenuTitle(menu))).c_str());
    }
    for (const c_menuItem& item : MenuItems()) {
        if (item.command == 0) {
            AppendMenuW(dropDowns[item.menu], MF_SEPARATOR, 0, nullptr);
        } else {
            AppendMenuW(dropDowns[item.menu], MF_STRING, static_cast<UINT_PTR>(item.command),
                        WideFromUtf8(WindowText(item.text)).c_str());
        }
    }
    // The window frees the bar it holds when it goes; the one it held before is freed here.
    const c_menu previous(GetMenu(window));
    // The old bar has to be fetched before this call, as GetMenu would afterwards return the new
    // one. SetMenu does not destroy the menu it replaces.
    SetMenu(window, bar.Release());
    Refresh();
}

void c_menuBar::Refresh()
{
    HMENU bar = GetMenu(window);
    for (int menu = 0; bar != nullptr && menu < GetMenuItemCount(bar); ++menu) {
        Refresh(GetSubMenu(bar, menu));
    }
    DrawMenuBar(window);
}

void c_menuBar::Refresh(HMENU dropDown)
{
    for (int position = 0; dropDown != nullptr && position < GetMenuItemCount(dropDown); ++position) {
        const UINT command = GetMenuItemID(dropDown, position);
        // Separators were appended with id 0, and GetMenuItemID gives -1 for an item that opens a
        // submenu; neither has a state to ask for.
        if (command == 0 || command == static_cast<UINT>(-1)) {
            continue;
        }
        const int id = static_cast<int>(command);
        EnableMenuItem(dropDown, command, MF_BYCOMMAND | (enabled(id) ? MF_ENABLED : MF_GRAYED));
        CheckMenuItem(dropDown, command, MF_BYCOMMAND | (checked(id) ? MF_CHECKED : MF_UNCHECKED));
    }
}
