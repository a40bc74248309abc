#pragma once

#include "graphics/draw2d/GfxTypes.h"

#include <QString>
#include <cstddef>

// 32-bit pixels: the caller's, the bitmap's own or those of the image file cache. They never move, and the bitmap
// must outlive every drawing context made on it.
struct GfxBitmap {
    GfxStatus status = GfxStatus::Ok; // anything else: not ready
    int width = 0;
    int height = 0;
    int stride = 0; // bytes from a row to the one below it; negative when the rows are stored bottom-up
    GfxUnit boundsUnit = GfxUnit::World;
    uint8_t* pixels = nullptr; // the row with the lowest address
    bool callerOwned = false;

    // Row y, counted from the top of the picture.
    uint8_t* Row(int y) const { return pixels + std::ptrdiff_t{stride} * (stride < 0 ? y - (height - 1) : y); }
};

// `pixels` is the address of the TOP row, also with a negative stride; a stride of 0 means width x 4. Without
// pixels the bitmap gets its own packed, top-down, transparent buffer, whatever the stride.
GfxStatus GfxCreateBitmapFromPixels(int width, int height, int stride, uint32_t format, void* pixels,
                                    GfxBitmap** bitmap);
// The pixels are the image file cache's and shared with other holders: do not draw into them.
GfxStatus GfxCreateBitmapFromFile(const QString& path, GfxBitmap** bitmap);
// Shares cached pixels and copies any others.
GfxStatus GfxCloneBitmap(const GfxBitmap* source, GfxBitmap** bitmap);
GfxStatus GfxDisposeBitmap(GfxBitmap* bitmap);

GfxStatus GfxGetImageBounds(const GfxBitmap* bitmap, GfxRectF* bounds, GfxUnit* unit);
GfxStatus GfxGetBitmapWidth(const GfxBitmap* bitmap, int* width);
GfxStatus GfxGetBitmapHeight(const GfxBitmap* bitmap, int* height);
// The start of the pixel block; null for a null bitmap.
uint8_t* GfxGetBitmapPixels(const GfxBitmap* bitmap);
