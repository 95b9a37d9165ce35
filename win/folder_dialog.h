#pragma once

#include <optional>
#include <string>

#include <windows.h>

// The system's dialog for choosing a folder, opened at a folder; nothing when cancelled.
std::optional<std::string> ChooseFolderDialog(HWND owner, const std::string& title, const std::string& startFolder);
