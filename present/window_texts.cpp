/*
 * Holds the window's texts in German and English and hands out the one for the current language.
 * The table is indexed directly by the text's number, and a check at compile time ensures that
 * each row stands at its own number. WindowText does the lookup, and FormatText builds on it by
 * filling numbered marks in the pattern with arguments. The language is asked for at each call, so
 * texts fetched before a change of language have to be fetched again.
 */
#include "present/window_texts.h"

#include <array>

#include "app/app_state.h"

namespace {

// One row of the table: a text's number and its wording in both languages. The number takes no
// part in the lookup; it is there for InOrder to compare with the row's position.
struct c_textPair {
    c_text id;
    const char* german;
    const char* english;
};

// A new text needs its enumerator and a row at the same position. The size comes from count_, so a
// surplus row does not compile, and a forgotten one leaves an empty pair at the end whose number
// is zero, which InOrder refuses. Patterns may use %1 to %3, and since the marks are numbered, the
// two languages may place them in a different order. Both wordings of a text should use the same
// marks, because callers pass one list of arguments whatever the language.
constexpr std::array<c_textPair, static_cast<std::size_t>(c_text::count_)> c_texts = {{
    {c_text::programName, "Quillmere", "Quillmere"},
    {c_text::menuFile, "&Datei", "&File"},
    {c_text::menuEdit, "&Bearbeiten", "&Edit"},
    {c_text::menuView, "&Ansicht", "&View"},
    {c_text::menuHelp, "&Hilfe", "&Help"},
    {c_text::itemNifPreread, "&Nif-Datei Vorlauf", "&Nif-File Preread"},
    {c_text::itemRefresh, "&Aktualisieren\tF5", "&Refresh\tF5"},
    {c_text::itemGameData, "&Oblivion Data", "&Oblivion Data"},
    {c_text::itemReadNifFiles, "&Nif-Datei Einlesen\tF6", "Read &Nif-File\tF6"},
    {c_text::itemClearAssignment, "&Zuweisung aufheben", "&Clear assignment"},
    {c_text::itemModOrganizer, "&Mod-Organizer-Instanz…", "&Mod Organizer Instance…"},
    {c_text::itemShowData, "&Data anzeigen\tF3", "&View data\tF3"},
    {c_text::itemDataExplorer, "Data &Explorer\tF4", "Data &explorer\tF4"},
    {c_text::itemExtractTextures, "&Textur extrahieren\tF7", "&Extract Texture\tF7"},
    {c_text::itemTextureErrors, "Textur &Fehlerliste", "Texture &Errorlist"},
    {c_text::itemPack, "In Archiv &packen...", "&Pack into Archive..."},
    {c_text::itemExit, "&Beenden\tEsc", "&Exit\tEsc"},
    {c_text::itemSelectAll, "Alles &markieren\tStrg-A", "Select &all\tStrg-A"},
    {c_text::itemSelectNothing, "Markierung aufheben", "Select nothing"},
    {c_text::itemDeleteSelected, "Mark. Zeilen löschen\tDel", "Delete sel. lines\tDel"},
    {c_text::itemDeleteAll, "Alle Zeilen löschen\tStrg-Del", "Delete all lines\tStrg-Del"},
    {c_text::itemGerman, "&Deutsch", "&German"},
    {c_text::itemEnglish, "&Englisch", "&English"},
    {c_text::itemInspector, "&Inspektor", "&Inspector"},
    {c_text::itemInfo, "&Info...", "&Info..."},
    {c_text::optionGroup, "Option", "Option"},
    {c_text::groupingGroup, "Gruppierung", "Grouping"},
    {c_text::extractButton, "Extrahieren", "Extract"},
    {c_text::filterPlaceholder, "Filter nach Name oder Pfad – ausgeblendete Zeilen werden trotzdem extrahiert",
     "Filter by name or path – hidden rows are still extracted"},
    {c_text::countOne, "1 NIF", "1 NIF"},
    {c_text::countAll, "%1 NIFs", "%1 NIFs"},
    {c_text::countFiltered, "%1 von %2 NIFs", "%1 of %2 NIFs"},
    {c_text::headerName, "Nif Name", "Nif Name"},
    {c_text::headerPath, "Pfad", "Path"},
    {c_text::rowsDeleted, "Daten wurden gelöscht", "Data are deleted"},
    {c_text::noRowSelected, "Kein Eintrag markiert", "There is no selection"},
    {c_text::noRows, "Kein Daten vorhanden", "There are no data"},
    {c_text::deleteQuestion, "Sollen die Einträge gelöscht werden", "Delete entries"},
    {c_text::yes, "Ja", "Yes"},
    {c_text::no, "Nein", "No"},
    {c_text::ok, "OK", "OK"},
    {c_text::progressOfTotal, "%1 von %2: %3", "%1 of %2: %3"},
    {c_text::progressFound, "%1: %2", "%1: %2"},
    {c_text::cancel, "Abbrechen", "Cancel"},
    {c_text::inspectorPreview, "Vorschau", "Preview"},
    {c_text::inspectorFile, "Datei", "File"},
    {c_text::inspectorKind, "Art", "Kind"},
    {c_text::inspectorSource, "Quelle", "Source"},
    {c_text::inspectorHint, "Eine Zeile der Liste wählen: hier steht, woher Extrahieren ihre Texturen nimmt.",
     "Select one row of the list to see where Extract takes its textures from."},
    {c_text::inspectorLookingUp, "%1 – wird nachgeschlagen …", "%1 – looking up …"},
    {c_text::inspectorUnreadable, "%1 – NIF nicht lesbar: %2", "%1 – NIF cannot be read: %2"},
    {c_text::inspectorNoTextures, "%1 – keine Texturen", "%1 – no textures"},
    {c_text::sourceMissing, "fehlt", "missing"},
    {c_text::sourceLoose, "lose: %1", "loose: %1"},
    {c_text::packTitle, "In Archiv packen", "Pack into Archive"},
    {c_text::packFilter, "Archive (*.bsa)", "Archives (*.bsa)"},
    {c_text::packing, "Packe 'Data' in %1", "Packing 'Data' into %1"},
    {c_text::packWritten, "Archiv geschrieben: %1", "Archive written: %1"},
    {c_text::packCancelled, "Packen abgebrochen; kein Archiv geschrieben", "Packing cancelled; no archive written"},
    {c_text::packNotWritten, "Archiv nicht geschrieben", "Archive not written"},
    {c_text::packRefused, "Das Archiv wurde nicht geschrieben:\n%1", "The archive was not written:\n%1"},
    {c_text::workingDataEmpty, "Das Arbeits-Verzeichnis 'Data' ist leer", "The working folder 'Data' is empty"},
    {c_text::packNifNameLayout,
     "Das Arbeits-Verzeichnis 'Data' enthält nach Nif-Namen gruppierte Ordner (etwa '%1'). Im Archiv findet das Spiel deren "
     "Dateien nicht.\nTrotzdem packen?",
     "The working folder 'Data' holds folders grouped by Nif Name (such as '%1'). The game does not find their files in an "
     "archive.\nPack anyway?"},
    {c_text::gameNotFound,
     "Das Spiel Oblivion wurde auf diesem Rechner nicht gefunden.\nBitte im folgenden Dialog den Ordner 'Data' des Spiels wählen.",
     "Oblivion was not found on this computer.\nPlease choose the game's 'Data' folder in the following dialog."},
    {c_text::workingDataNotEmpty, "Das Arbeits-Verzeichnis enthält Daten.", "The path 'Data' is not empty."},
    {c_text::folderNotOpened, "Der Ordner kann nicht geöffnet werden; kein Dateimanager hat ihn angenommen:\n%1",
     "Cannot open the folder; no file manager took it:\n%1"},
    {c_text::infoCaption, "Info", "Info"},
    {c_text::infoNumber, "1.0.0.0", "1.0.0.0"},
    {c_text::infoCopyright, "© The Quillmere developers", "© The Quillmere developers"},
    {c_text::infoText,
     "Mit dem Quillmere kann man\nalle Texturen einer Nif extrahieren\num sie z.B. zu retexturieren.\n\nDie Texturen werden in "
     "den Data Ordner\nvom Quillmere kopiert.",
     "With the Quillmere you can\nextract all textures from a nif\ne.g. you can replacer this textures.\n\nThe textures are "
     "copied in the data folder\nof the Quillmere."},
    {c_text::dataListCaption, "Data", "Data"},
    {c_text::errorListCaption, "List", "List"},
    {c_text::mo2Caption, "Mod Organizer", "Mod Organizer"},
    {c_text::mo2Prompt, "Die Mods welcher Mod-Organizer-Instanz sieht das Spiel?",
     "Which Mod Organizer instance's mods does the game see?"},
    {c_text::mo2None, "Keine: nur der Ordner 'Data' des Spiels", "None: the game's 'Data' folder alone"},
    {c_text::mo2Other, "Anderer Ordner …", "Other folder …"},
    {c_text::mo2FolderTitle, "Ordner der Mod-Organizer-Instanz", "Folder of the Mod Organizer instance"},
    {c_text::mo2ProfilePrompt, "Welches Profil von '%1'?", "Which profile of '%1'?"},
    {c_text::mo2Chosen, "Mod Organizer: %1, Profil %2, %3 Orte", "Mod Organizer: %1, profile %2, %3 places"},
    {c_text::mo2Dropped, "Nicht alles von '%1' wird gesucht:\n%2", "Not everything of '%1' is searched:\n%2"},
    {c_text::mo2TreeNode, "Mod Organizer: %1 (%2)", "Mod Organizer: %1 (%2)"},
    {c_text::mo2PlaceSource, "%1: %2", "%1: %2"},
}};

// The table is in the order of the enumeration, which a lookup relies on.
constexpr bool InOrder()
{
    // Two swapped rows fail at the first of them: if the rows for numbers 4 and 5 change places,
    // position 4 holds number 5 and the result is false.
    for (std::size_t i = 0; i < c_texts.size(); ++i) {
        if (static_cast<std::size_t>(c_texts[i].id) != i) {
            return false;
        }
    }
    return true;
}
// Checked while compiling, so a misplaced row stops the build instead of showing a wrong text in
// the window.
static_assert(InOrder(), "window texts out of order");

}  // namespace

// The index is not checked at run time, so count_ itself must not be passed: it lies one past the
// last row. The table points to string literals, which live as long as the program, so nobody has
// to free or copy them.
const char* WindowText(c_text text)
{
    const c_textPair& pair = c_texts[static_cast<std::size_t>(text)];
    return Lang(pair.german, pair.english);
}

// Makes the same choice through Lang as WindowText does, so the tag agrees with the language of
// the texts shown.
const char* LanguageTag()
{
    return Lang("de", "en");
}

// Goes through the pattern once and copies the arguments in as they are. Inserted text is not
// searched for marks again, so a file name that contains "%2" comes out unchanged. With "5" and
// "12", the pattern "%1 of %2 NIFs" becomes "5 of 12 NIFs".
std::string FormatText(c_text text, std::initializer_list<std::string_view> arguments)
{
    const std::string_view pattern = WindowText(text);
    std::string result;
    result.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // At the last character there is nothing to look ahead to; the null character is no digit,
        // so a percent sign at the end is copied like other text.
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        // '1' gives index 0 and '3' gives 2. A character below '1' wraps round to a huge number,
        // which does no harm, since the index is used only after the tests below.
        const std::size_t index = static_cast<std::size_t>(next - '1');
        // Only one digit is read, so "%12" is the first argument followed by a 2. A mark without a
        // matching argument stays in the text: "%3" with two arguments is shown as "%3" and
        // nothing is read past the list.
        if (pattern[i] == '%' && next >= '1' && next <= '3' && index < arguments.size()) {
            result += *(arguments.begin() + index);
            // Skips the digit; the loop's own step then leaves the mark behind.
            ++i;
        } else {
            result += pattern[i];
        }
    }
    return result;
}
