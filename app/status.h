#pragma once

#include <cstdint>
#include <functional>
#include <string>

class c_progress;

// Status, wait and message routines. Without a main window they show nothing.
void ShowError(std::string text);
void SetStatus(const std::string& text);
void SetStatusWait(const std::string& text);
void SetStatusNumber(std::uint32_t number);
// Shows the last system error (errno) as "code - text" in an information box.
void ShowWindowsError();

// Wait cursor up unless it already is, one peek at the message queue: what long loops
// do before each item.
void KeepWaiting();
// Arrow cursor back when a routine above put up the wait cursor.
void RestoreArrowCursor();

// Runs long work where the main window runs it (with progress and cancel), or right here,
// unwatched, without a window.
void RunLongWork(const std::function<void(c_progress&)>& work);
