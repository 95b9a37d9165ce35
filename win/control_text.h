#pragma once

#include <string>

#include <windows.h>

// The window's texts are UTF-8; controls take and give UTF-16.
void SetControlText(HWND control, const std::string& text);
std::string ControlText(HWND control);
