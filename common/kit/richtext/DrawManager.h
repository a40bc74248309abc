#pragma once

#include "platform/window/DC.h"

enum class FillKind {
    None = -1,
    Solid,
    Horizontal,
    Vertical,
    HorizontalAndBack,
    VerticalAndBack,
    HorizontalThreeColors,
    VerticalThreeColors,
};

enum class BorderStyle { None, Solid, Dashed, Dotted, DashDot, DashDotDot, Double };

struct FillColors {
    ColorRef back = 0xFFFFFF;
    ColorRef middle = 0xFFFFFF;
    ColorRef end = 0xFFFFFF;
};

namespace ImageStyle {
constexpr uint32_t Grey = 1;
constexpr uint32_t Darker = 2;
constexpr uint32_t Lighter = 4;
constexpr uint32_t Silhouette = 8;
constexpr uint32_t Shadow = 256;
constexpr uint32_t BlurredShadow = 512;
constexpr uint32_t Inverted = 32768;
constexpr uint32_t AnyShadow = Shadow | BlurredShadow;
} // namespace ImageStyle

struct ShadowStyle {
    CPoint offset;
    int darkness = 50; // per cent
    bool blurred = true;
    CSize blur = {7, 7};

    bool IsCast() const { return offset != CPoint{}; }
    // The grey to which the shadow darkens white.
    ColorRef GetColor() const;
};

// How CMDrawManager shows a picture.
struct ImageLook {
    uint32_t style = 0;         // ImageStyle bits
    ColorRef mask = kNoColor;   // the colour left out of a picture that has no transparency of its own
    bool hasShadowRoom = false; // without a shadow in its style, the picture itself moves into that room
    ShadowStyle shadow;
    ColorRef color = 0; // of the shadow and the silhouette
};

// The pixel work of rich text and tips: filters, shadows, blends, fills and borders. An icon is a CBitmap too.
class CMDrawManager {
public:
    CMDrawManager() = delete;

    static CBitmap FilterBitmap(const CBitmap& bitmap, uint32_t style, ColorRef mask, ColorRef silhouette);
    // Stretched to the rectangle.
    static void DrawBitmap(CDC& dc, const CRect& rect, const CBitmap& bitmap, const ImageLook& look);
    // An icon is never stretched: at another size than its own it draws nothing.
    static void DrawIconImage(CDC& dc, const CRect& rect, const CBitmap& icon, const ImageLook& look);
    // Frames are counted row by row.
    static int GetFrameCount(const CBitmap& strip, CSize frame);
    static void DrawStripFrame(CDC& dc, const CRect& rect, const CBitmap& strip, int index, CSize frame,
                               const ImageLook& look);
    // Darkens what is there by the mask's blue channel: white leaves it alone, black makes it black.
    static void DrawShadow(CDC& dc, CPoint at, const CBitmap& mask, bool blurred, CSize blur);
    static void BlendRect(CDC& dc, CPoint at, const CBitmap& source, int opacityPercent);

    static void FillEffect(CDC& dc, FillKind effect, const CRect& rect, const FillColors& colors);
    static void TileBlt(CDC& dc, const CRect& rect, const CBitmap& tile);
    static void DrawBorder(CDC& dc, const CRect& rect, ColorRef topLeft, ColorRef bottomRight, BorderStyle style,
                           int width);
};
