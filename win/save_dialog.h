#pragma once

#include <optional>
#include <string>

#include <windows.h>

#include "present/ports.h"

// The system's dialog for naming a file to write; nothing when cancelled.
std::optional<std::string> ChooseSaveFileDialog(HWND owner, const c_saveQuestion& question);
