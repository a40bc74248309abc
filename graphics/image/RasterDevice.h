#pragma once

#include "platform/window/DrawingTools.h"

#include <QByteArray>

class CDC;
class CRasterImage;

// Between raster images and the drawing contexts and bitmaps of windows. Window thread only.

// In these three a negative width or height is the image's own. False, with nothing drawn, for a side of 0 and for an
// image that is empty or not enabled.

// Composited by every kind of transparency that the image has, and only inside `clip` if there is one.
bool DrawToDC(const CRasterImage& image, CDC& dc, int x, int y, int width = -1, int height = -1,
              const CRect* clip = nullptr, bool smooth = false);
// Opaque.
bool StretchToDC(const CRasterImage& image, CDC& dc, int x, int y, int width = -1, int height = -1);
// Opaque, except where the image has its transparent index or colour; the alpha plane plays no part.
bool DrawMaskedToDC(const CRasterImage& image, CDC& dc, int x, int y, int width = -1, int height = -1);

// Repeats the image from the area's top left corner.
bool TileToDC(const CRasterImage& image, CDC& dc, const CRect& area);

// A copy of the packed bitmap, as the clipboard takes it.
QByteArray CopyToGlobalBlock(const CRasterImage& image);
// Both opaque.
CBitmap MakeDeviceBitmap(const CRasterImage& image);
bool CreateFromDeviceBitmap(CRasterImage& image, const CBitmap& bitmap);

struct RasterTextStyle {
    CFont font;
    ColorRef color = 0;
    bool setAlpha = false; // makes the covered pixels opaque
};

RasterTextStyle DefaultTextStyle();
// Colours the pixels that the text covers, without anti-aliasing. (x, y) is its top left corner, from the top line.
bool RenderText(CRasterImage& image, int x, int y, const QString& text,
                const RasterTextStyle& style = DefaultTextStyle());
