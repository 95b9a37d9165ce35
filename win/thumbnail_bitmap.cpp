/*
 * Makes a square 32-bit bitmap with the thumbnail shrunk to fit and centred on a background
 * colour. A missing or empty thumbnail gives the plain background, and null is returned only when
 * the bitmap cannot be created. The caller owns the result and must delete it.
 */
#include "win/thumbnail_bitmap.h"

#include <algorithm>
#include <cstdint>

#include "browse/dds_thumbnail.h"

HBITMAP ThumbnailBitmap(const c_thumbnail* thumbnail, int side, COLORREF background)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = side;
    info.bmiHeader.biHeight = -side;  // top row first, as the thumbnail's rows are
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr) {
        return nullptr;
    }
    auto* pixels = static_cast<std::uint8_t*>(bits);
    const std::size_t count = static_cast<std::size_t>(side) * static_cast<std::size_t>(side);
    for (std::size_t i = 0; i < count; ++i) {
        // A 32-bit DIB stores its bytes as blue, green, red and a fourth one, here filled with
        // 0xFF.
        pixels[4 * i] = GetBValue(background);
        pixels[4 * i + 1] = GetGValue(background);
        pixels[4 * i + 2] = GetRValue(background);
        pixels[4 * i + 3] = 0xFF;
    }
    if (thumbnail == nullptr || thumbnail->width <= 0 || thumbnail->height <= 0) {
        return bitmap;
    }
    // The longer side is divided by the square's side, rounding up, so the result always fits. For
    // 300 by 100 in a side of 128 the step is 427 / 128 = 3, giving 100 by 33 at left 14 and top
    // 47. A small image has step 1 and is not enlarged.
    const int step = (std::max(thumbnail->width, thumbnail->height) + side - 1) / side;
    const int width = thumbnail->width / step;
    const int height = thumbnail->height / step;
    const int left = (side - width) / 2;
    const int top = (side - height) / 2;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // One source pixel is taken from each step by step block, without averaging.
            const std::size_t from =
                (static_cast<std::size_t>(y * step) * static_cast<std::size_t>(thumbnail->width) + static_cast<std::size_t>(x * step)) * 4;
            const std::size_t to = (static_cast<std::size_t>(top + y) * static_cast<std::size_t>(side) + static_cast<std::size_t>(left + x)) * 4;
            // Red and blue change places, from RGBA to the bitmap's order. The source's alpha is
            // not copied, so the 0xFF written above stays.
            pixels[to] = thumbnail->rgba[from + 2];
            pixels[to + 1] = thumbnail->rgba[from + 1];
            pixels[to + 2] = thumbnail->rgba[from];
        }
    }
    return bitmap;
}
