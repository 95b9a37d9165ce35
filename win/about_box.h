#pragma once

#include <windows.h>

#include "present/ports.h"

// The modal box that names the program, its number, its rights and what it does.
void ShowAboutBox(HWND owner, const c_aboutBox& box);
