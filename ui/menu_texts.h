#pragma once

#include <span>

// One item of the menu template: a command with its template text, or a separator
// (command 0). Items of one drop-down menu follow each other; menu says which.
struct c_menuTemplateItem {
    int menu;
    int command;
    const char* text;
};

// A text in both languages for a top-level menu (by position, command 0) or an item
// (by command number, menu ignored). "\t" separates the accelerator hint.
struct c_menuLabel {
    int menu;
    int command;
    const char* german;
    const char* english;
};

// The four top-level menus' template texts, by position.
std::span<const char* const> MenuTemplateTitles();
// Items of the drop-down menus in the order they appear.
std::span<const c_menuTemplateItem> MenuTemplateItems();
// Texts in the order the relabelling applies them.
std::span<const c_menuLabel> MenuLabels();
