/*
 * Holds the main menu's fixed data: a German template that gives the titles and the items, and a
 * table in both languages for relabelling them. The two are joined by numbers alone: an item's
 * menu is an index into the titles, and a label finds its item by command number. A new command
 * therefore needs a row in both tables.
 */
#include "ui/menu_texts.h"

#include <array>

#include "ui/commands.h"

namespace {

// Position counts here: menu 2 in the tables below means "&Ansicht", so moving a title renumbers
// the rows of both.
constexpr std::array<const char*, 4> c_titles = {"&Datei", "&Bearbeiten", "&Ansicht", "&Hilfe"};

// A separator's text is null, so test command for 0 before reading it. The size must follow the
// rows: one row fewer with 24 left standing gives a zeroed last entry, which reads as a separator
// of menu 0.
constexpr std::array<c_menuTemplateItem, 24> c_items = {{
    {0, cmdNifPreread, "&Nif-Datei Vorlauf"},
    {0, cmdRefresh, "&Aktualisieren\tF5"},
    {0, cmdReadNifFiles, "&Nif-Datei Einlesen\tF6"},
    {0, 0, nullptr},
    {0, cmdGameData, "&Oblivion Data"},
    {0, cmdClearAssignment, "&Zuweisung aufheben"},
    {0, 0, nullptr},
    {0, cmdShowData, "&Data anzeigen\tF3"},
    {0, cmdDataExplorer, "Data &Explorer\tF4"},
    {0, 0, nullptr},
    {0, cmdExtractTextures, "&Textur extrahieren\tF7"},
    {0, cmdTextureErrors, "Textur &Fehlerliste"},
    {0, cmdPack, "In Archiv &packen..."},
    {0, 0, nullptr},
    {0, cmdExit, "&Beenden\tEsc"},
    {1, cmdSelectAll, "Alles &markieren\tStrg-A"},
    {1, cmdSelectNothing, "Markierung aufheben"},
    {1, cmdDeleteSelected, "Mark. Zeilen löschen\tDel"},
    {1, cmdDeleteAll, "Alle Zeilen löschen\tStrg-Del"},
    {2, cmdGerman, "&Deutsch"},
    {2, cmdEnglish, "Englisch"},
    {2, 0, nullptr},
    {2, cmdInspector, "&Inspektor"},
    {3, cmdInfo, "&Info..."},
}};

// The 23 rows are the 4 titles and the 19 commands; the template's 5 separators have no text to
// change.
constexpr std::array<c_menuLabel, 23> c_labels = {{
    {0, 0, "&Datei", "&File"},
    {0, cmdNifPreread, "&Nif-Datei Vorlauf", "&Nif-File Preread"},
    {0, cmdRefresh, "&Aktualisieren\tF5", "&Refresh\tF5"},
    {0, cmdGameData, "&Oblivion Data", "&Oblivion Data"},
    {0, cmdReadNifFiles, "&Nif-Datei Einlesen\tF6", "Read &Nif-File\tF6"},
    {0, cmdClearAssignment, "&Zuweisung aufheben", "&Clear assignment"},
    {0, cmdShowData, "&Data anzeigen\tF3", "&View data\tF3"},
    {0, cmdDataExplorer, "Data &Explorer\tF4", "Data &explorer\tF4"},
    {0, cmdExtractTextures, "&Textur extrahieren\tF7", "&Extract Texture\tF7"},
    {0, cmdTextureErrors, "Textur &Fehlerliste", "Texture &Errorlist"},
    {0, cmdPack, "In Archiv &packen...", "&Pack into Archive..."},
    {0, cmdExit, "&Beenden\tEsc", "&Exit"},
    {1, 0, "&Bearbeiten", "&Edit"},
    {1, cmdSelectAll, "Alles &markieren\tStrg-A", "Select &all\tStrg-A"},
    {1, cmdSelectNothing, "Markierung aufheben", "Select nothing"},
    {1, cmdDeleteSelected, "Mark. Zeilen löschen\tDel", "Delete sel. lines\tDel"},
    {1, cmdDeleteAll, "Alle Zeilen löschen\tStrg-Del", "Delete all lines\tStrg-Del"},
    {2, 0, "&Ansicht", "&View"},
    {2, cmdGerman, "&Deutsch", "&German"},
    {2, cmdEnglish, "&Englisch", "&English"},
    {2, cmdInspector, "&Inspektor", "&Inspector"},
    {3, 0, "&Hilfe", "&Help"},
    {3, cmdInfo, "&Info...", "&Info..."},
}};

}  // namespace

// The tables have static storage, so the spans handed out here and below stay valid for the whole
// run.
std::span<const char* const> MenuTemplateTitles()
{
    return c_titles;
}

std::span<const c_menuTemplateItem> MenuTemplateItems()
{
    return c_items;
}

std::span<const c_menuLabel> MenuLabels()
{
    return c_labels;
}
