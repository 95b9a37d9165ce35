#pragma once

#include <cstdint>
#include <string>

// Status, wait and message routines. Without a main window they show nothing.
void ShowError(std::string text);
void SetStatus(std::string text);
void SetStatusWait(std::string text);
void SetStatusNumber(std::uint32_t number);
// Shows the last system error (errno) as "code - text" in an information box.
void ShowWindowsError();

// Wait cursor up unless it already is, one peek at the message queue: what long loops
// do before each item.
void KeepWaiting();
// Arrow cursor back when a routine above put up the wait cursor.
void RestoreArrowCursor();
