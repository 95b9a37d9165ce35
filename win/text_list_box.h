#pragma once

#include <windows.h>

#include "present/ports.h"

// The modal box with a list of texts above an OK button: the working Data folder's sub
// folders, or the last extraction's errors. Enter or a double-click on an item opens it
// when the list says how; the box then stays open.
void ShowTextListBox(HWND owner, const c_textList& list);
