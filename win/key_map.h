#pragma once

#include <optional>

#include <windows.h>

#include "present/menu_table.h"

// The key of the key table that a virtual key stands for, if any.
std::optional<c_key> KeyOfVirtualKey(WPARAM virtualKey);
