#pragma once

#include <windows.h>

// A group box that paints its inside too. The system's own paints only its frame and
// caption and leaves its inside to the window below, which its parent does not paint there
// (WS_CLIPCHILDREN). It is clipped by the siblings above it: the check boxes it frames must
// lie above it (PutUnder).
HWND CreateGroupBox(HWND parent, int id);
// Puts the box under all its siblings, once they are made.
void PutUnder(HWND box);
