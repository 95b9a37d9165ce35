#pragma once

#include <optional>

#include <windows.h>

#include "present/ports.h"

// The modal choice of one item of a list, with OK and Cancel: the item chosen, or nothing.
std::optional<int> ShowChoiceBox(HWND owner, const c_choice& choice);
