#pragma once

#include "graphics/image/RasterImage.h"

// What the whole-image operations share. Each builds its result aside and then moves it into `output`, or without one
// into the image itself. Each gives false for an empty image. The escape flag ends it early, and the rows not reached
// stay black.

// Calls visit(x, y) for every pixel of `area`, while `source` shows the progress and can stop it.
template <typename Visit>
void ForEachPixel(const CRasterImage& source, const CRasterImage& area, Visit visit) {
    for (int y = 0; y < area.Height() && !source.Escape(); ++y) {
        source.SetProgress(static_cast<int>(int64_t{100} * y / area.Height()));
        for (int x = 0; x < area.Width(); ++x)
            visit(x, y);
    }
}

inline bool DeliverResult(CRasterImage& image, CRasterImage& result, CRasterImage* output) {
    return (output ? *output : image).AdoptBuffers(result);
}

// Gives `result` the image's depth and palette, and an alpha plane if the image has one.
inline bool CreateResult(const CRasterImage& image, CRasterImage& result, int width, int height) {
    return result.CreateLike(image, width, height, image.BitCount()) && (!image.HasAlpha() || result.CreateAlpha());
}

// Makes the image anew at that size; paint(result, x, y) sets each pixel.
template <typename Paint>
bool Repaint(CRasterImage& image, int width, int height, CRasterImage* output, Paint paint) {
    CRasterImage result;
    if (!CreateResult(image, result, width, height))
        return false;
    ForEachPixel(image, result, [&](int x, int y) { paint(result, x, y); });
    return DeliverResult(image, result, output);
}

// Between images of one depth and palette. Indices are copied as they are, since two entries may share a colour.
inline void CopyPixel(const CRasterImage& source, int sourceX, int sourceY, CRasterImage& target, int x, int y) {
    if (source.HasPalette())
        target.SetPixelIndex(x, y, source.PixelIndex(sourceX, sourceY));
    else
        target.SetPixelColor(x, y, source.PixelColor(sourceX, sourceY));
    target.SetAlpha(x, y, source.AlphaAt(sourceX, sourceY));
}

// Stores the colour, and its fourth byte in the alpha plane if there is one.
inline void StorePixel(CRasterImage& target, int x, int y, RgbQuad color) {
    target.SetPixelColor(x, y, color);
    target.SetAlpha(x, y, color.alpha);
}
