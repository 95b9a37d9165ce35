#pragma once

// Command numbers of the main menu and its keys; the numbers are the identifiers the menu
// and accelerator templates have always used, so that both windows and the settings agree.
enum c_command : int {
    cmdInfo = 32772,
    cmdGerman = 32773,
    cmdEnglish = 32774,
    cmdExit = 32775,
    cmdRefresh = 32781,
    cmdSelectAll = 32782,
    cmdSelectNothing = 32783,
    cmdDeleteSelected = 32784,
    cmdDeleteAll = 32785,
    cmdGameData = 32786,
    cmdClearAssignment = 32787,
    cmdNifPreread = 32788,
    cmdShowData = 32789,
    cmdDataExplorer = 32790,
    cmdExtractTextures = 32791,
    cmdTextureErrors = 32792,
    cmdReadNifFiles = 32793,
    cmdPack = 32794,
    cmdInspector = 32795,
    cmdModOrganizer = 32796,
};
