#pragma once

#include "common/kit/Theme.h"
#include "platform/window/DC.h"

// How a tool-bar button or a panel is filled. The text and frame colours are for the caller to use.
struct CMFillStyle {
    enum class Kind : uint8_t { None, Solid, Gradient, TwoPartGradient };

    Kind kind = Kind::Solid;
    ColorRef fill1 = g_Theme.ThemeFace;
    ColorRef fill2 = g_Theme.ThemeFace;
    ColorRef fill3 = g_Theme.ThemeFace;
    ColorRef text = g_Theme.ThemeButtonText;
    ColorRef frame1 = g_Theme.ThemeDarkShadow;
    ColorRef frame2 = g_Theme.ThemeDarkShadow;
};

struct CMStateStyles {
    CMFillStyle normal;
    CMFillStyle hot;
    CMFillStyle pressed;
    CMFillStyle disabled;
};

// Windows paint into a retained picture and CDC::DrawText never changes its text, so neither an offscreen context nor
// a copy of the text is ever needed: draw on the context that OnPaint is given.

void FillSolidRect(CDC& dc, const CRect& rect, ColorRef color);
void FillSolidRectXYWH(CDC& dc, int x, int y, int width, int height, ColorRef color);
void GradientFillRect(CDC& dc, const CRect& rect, ColorRef from, ColorRef to, bool horizontal);
void GradientFillXYWH(CDC& dc, int x, int y, int width, int height, ColorRef from, ColorRef to, bool horizontal);
// Two gradients that meet at the middle: the left or top half from first to middle, the other from middle to last.
void FillGradientHalves(CDC& dc, const CRect& rect, ColorRef first, ColorRef middle, ColorRef last, bool horizontal);
// `mode` holds GradientMode bits.
void GradientFillMode(CDC& dc, const CRect& rect, ColorRef from, ColorRef to, uint8_t mode);
void FillStyleRect(CDC& dc, const CRect& rect, const CMFillStyle& style);

// One-pixel edges; the bottom and right ones own the corners that they share with the others.
void DrawEdgeColors(CDC& dc, int x, int y, int width, int height, ColorRef topLeft, ColorRef bottomRight);
void DrawEdgeColorsRect(CDC& dc, const CRect& rect, ColorRef topLeft, ColorRef bottomRight);
// One ring in the outer colours and `rings` - 1 inside it in the inner ones.
void DrawFrameRings(CDC& dc, const CRect& rect, int rings, ColorRef outerTopLeft, ColorRef outerBottomRight,
                    ColorRef innerTopLeft, ColorRef innerBottomRight);

// A cell of a strip of square cells, with that colour made transparent.
CBitmap ExtractMaskedCell(int index, const CBitmap& strip, ColorRef transparent);
// The largest rectangle of the picture's proportions that fits the area, centred in it.
CRect FitKeepingAspect(CSize picture, const CRect& area);
CRect CenterIn(CSize size, const CRect& area);

// An opaque picture from rows of 24 or 32 bits a pixel; null when the block is too short for them.
CBitmap BitmapFromRows(std::span<const uint8_t> rows, int width, int height, int bitsPerPixel, int bytesPerLine,
                       bool bottomUp);
