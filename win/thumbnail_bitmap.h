#pragma once

#include <windows.h>

struct c_thumbnail;

// A square bitmap of the given side for an image list: the thumbnail in its middle (shrunk
// by whole steps if it is larger) on the background colour.
HBITMAP ThumbnailBitmap(const c_thumbnail* thumbnail, int side, COLORREF background);
