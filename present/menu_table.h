#pragma once

#include <span>

#include "present/commands.h"
#include "present/window_texts.h"

// The main menu: four drop-down menus whose items follow each other; a separator has
// command 0. Both windows build their menu bar from this table.
struct c_menuItem {
    int menu;  // position of its drop-down menu
    int command;
    c_text text;
    bool checkable;
};

inline constexpr int kMenuCount = 4;

// The title of the drop-down menu at a position.
c_text MenuTitle(int menu);
std::span<const c_menuItem> MenuItems();

// The keys that run commands wherever the focus is in the main window.
enum class c_key : int { a, del, escape, f3, f4, f5, f6, f7, enter };

struct c_keyBinding {
    c_key key;
    bool control;
    int command;
};

std::span<const c_keyBinding> KeyBindings();
