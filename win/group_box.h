#pragma once

#include <windows.h>

// A group box that paints its inside too. The system's own paints only its frame and
// caption and leaves its inside to the window below, which its parent does not paint there
// (WS_CLIPCHILDREN). It lies under its siblings and is clipped by them, so that the check
// boxes it frames stay visible.
HWND CreateGroupBox(HWND parent, int id);
