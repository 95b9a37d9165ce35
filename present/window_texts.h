#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Every text the window shows, in both languages, each stored once: both windows and the
// presentation's rules take them from here. Texts are UTF-8; "\t" separates a menu item's
// key hint; "%1", "%2" and "%3" are filled by FormatText.
enum class c_text : int {
    // The program's name: the window's title, the info box's first line.
    programName,
    // Menu titles and items.
    menuFile,
    menuEdit,
    menuView,
    menuHelp,
    itemNifPreread,
    itemRefresh,
    itemGameData,
    itemReadNifFiles,
    itemClearAssignment,
    itemModOrganizer,
    itemShowData,
    itemDataExplorer,
    itemExtractTextures,
    itemTextureErrors,
    itemPack,
    itemExit,
    itemSelectAll,
    itemSelectNothing,
    itemDeleteSelected,
    itemDeleteAll,
    itemGerman,
    itemEnglish,
    itemInspector,
    itemInfo,
    // The form.
    optionGroup,
    groupingGroup,
    extractButton,
    filterPlaceholder,
    countOne,
    countAll,
    countFiltered,
    headerName,
    headerPath,
    // Answers to list commands, in the status bar.
    rowsDeleted,
    noRowSelected,
    noRows,
    deleteQuestion,
    // Boxes.
    yes,
    no,
    ok,
    // Long work in the status bar.
    progressOfTotal,
    progressFound,
    cancel,
    // The texture inspector.
    inspectorPreview,
    inspectorFile,
    inspectorKind,
    inspectorSource,
    inspectorHint,
    inspectorLookingUp,
    inspectorUnreadable,
    inspectorNoTextures,
    sourceMissing,
    sourceLoose,
    // Packing.
    packTitle,
    packFilter,
    packing,
    packWritten,
    packCancelled,
    packNotWritten,
    packRefused,
    workingDataEmpty,
    packNifNameLayout,
    // Start-up and the file manager.
    gameNotFound,
    workingDataNotEmpty,
    folderNotOpened,
    // The dialogs.
    infoCaption,
    infoNumber,
    infoCopyright,
    infoText,
    dataListCaption,
    errorListCaption,
    // Mod Organizer.
    mo2Caption,
    mo2Prompt,
    mo2None,
    mo2Other,
    mo2FolderTitle,
    mo2ProfilePrompt,
    mo2Chosen,
    mo2Dropped,
    mo2TreeNode,
    mo2PlaceSource,
    count_
};

// The text in the language c_appState holds.
const char* WindowText(c_text text);

// The language of the texts as a tag ("de", "en"), for the toolkit's own texts.
const char* LanguageTag();

// The text with "%1", "%2" and "%3" replaced by the arguments in turn.
std::string FormatText(c_text text, std::initializer_list<std::string_view> arguments);
