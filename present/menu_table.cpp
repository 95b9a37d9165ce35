/*
 * Keeps the main menu and its keyboard shortcuts as compile-time tables and hands out read-only
 * views of them. A menu's position ties its title to its items, and the command number ties an
 * item to its key, so the two tables can be ordered independently.
 */
#include "present/menu_table.h"

#include <array>

namespace {

// Indexed by the menu number of the items below: 0 File, 1 Edit, 2 View, 3 Help. Reordering titles
// means renumbering items.
constexpr std::array<c_text, kMenuCount> c_titles = {c_text::menuFile, c_text::menuEdit, c_text::menuView, c_text::menuHelp};

// Command 0 is what marks a separator; the text merely fills its field.
constexpr c_menuItem Separator(int menu)
{
    return {menu, 0, c_text::programName, false};
}

// The size must match the rows: one too large would leave a zeroed entry at the end, which reads
// as a separator in menu 0.
constexpr std::array<c_menuItem, 25> c_items = {{
    {0, cmdNifPreread, c_text::itemNifPreread, true},
    {0, cmdRefresh, c_text::itemRefresh, false},
    {0, cmdReadNifFiles, c_text::itemReadNifFiles, false},
    Separator(0),
    {0, cmdGameData, c_text::itemGameData, false},
    {0, cmdClearAssignment, c_text::itemClearAssignment, false},
    {0, cmdModOrganizer, c_text::itemModOrganizer, false},
    Separator(0),
    {0, cmdShowData, c_text::itemShowData, false},
    {0, cmdDataExplorer, c_text::itemDataExplorer, false},
    Separator(0),
    {0, cmdExtractTextures, c_text::itemExtractTextures, false},
    {0, cmdTextureErrors, c_text::itemTextureErrors, false},
    {0, cmdPack, c_text::itemPack, false},
    Separator(0),
    {0, cmdExit, c_text::itemExit, false},
    {1, cmdSelectAll, c_text::itemSelectAll, false},
    {1, cmdSelectNothing, c_text::itemSelectNothing, false},
    {1, cmdDeleteSelected, c_text::itemDeleteSelected, false},
    {1, cmdDeleteAll, c_text::itemDeleteAll, false},
    {2, cmdGerman, c_text::itemGerman, true},
    {2, cmdEnglish, c_text::itemEnglish, true},
    Separator(2),
    {2, cmdInspector, c_text::itemInspector, true},
    {3, cmdInfo, c_text::itemInfo, false},
}};

// Delete is bound twice, so a look-up has to compare the control flag as well as the key.
constexpr std::array<c_keyBinding, 9> c_keys = {{
    {c_key::a, true, cmdSelectAll},
    {c_key::del, true, cmdDeleteAll},
    {c_key::del, false, cmdDeleteSelected},
    {c_key::f3, false, cmdShowData},
    {c_key::f4, false, cmdDataExplorer},
    {c_key::escape, false, cmdExit},
    {c_key::f5, false, cmdRefresh},
    {c_key::f6, false, cmdReadNifFiles},
    {c_key::f7, false, cmdExtractTextures},
}};

}  // namespace

// A position outside 0 to 3 throws std::out_of_range; a negative one becomes a huge index and
// throws too.
c_text MenuTitle(int menu)
{
    return c_titles.at(static_cast<std::size_t>(menu));
}

std::span<const c_menuItem> MenuItems()
{
    return c_items;
}

std::span<const c_keyBinding> KeyBindings()
{
    return c_keys;
}
