#include "common/kit/richtext/DrawManager.h"

#include "common/foundation/MulDiv.h"
#include "common/kit/Drawing.h"

namespace {

constexpr ColorRef kWhite = 0xFFFFFF;
constexpr int kMaxBorderWidth = 64;

int AlphaOf(uint32_t pixel) {
    return static_cast<int>(pixel >> 24);
}

// Changes the three colour channels; `change` is given each one's value and its position in the pixel.
uint32_t MapChannels(uint32_t pixel, const auto& change) {
    uint32_t result = pixel & 0xFF000000;
    for (const int shift : {0, 8, 16})
        result |= static_cast<uint32_t>(change(static_cast<int>(pixel >> shift & 0xFF), shift)) << shift;
    return result;
}

// The pixel is premultiplied, so its alpha stands for white.
uint32_t FilterPixel(uint32_t pixel, uint32_t style, uint32_t silhouette) {
    const int alpha = AlphaOf(pixel);
    const ColorRef color = ArgbToColorRef(pixel);
    const int grey = (299 * RedOf(color) + 587 * GreenOf(color) + 114 * BlueOf(color)) / 1000;
    return MapChannels(pixel, [&](int value, int shift) {
        if (style & ImageStyle::Grey)
            value = grey;
        if (style & ImageStyle::Darker)
            value = value * 3 / 4;
        if (style & ImageStyle::Lighter)
            value = std::min(value * 5 / 4, alpha);
        if (style & ImageStyle::Silhouette)
            value = static_cast<int>(silhouette >> shift & 0xFF) * alpha / 255;
        return style & ImageStyle::Inverted ? alpha - value : value;
    });
}

// Sums over a window of `size` (odd) along each line; beyond the ends there is 0.
std::vector<int> BoxSums(const std::vector<int>& values, int lines, int lineStep, int length, int step, int size) {
    std::vector<int> sums(values.size());
    for (int line = 0; line < lines; ++line) {
        const auto at = [&](int index) {
            return index >= 0 && index < length ? values[line * lineStep + index * step] : 0;
        };
        int sum = 0;
        for (int index = -size / 2; index < length; ++index) {
            sum += at(index + size / 2) - at(index - size / 2 - 1);
            if (index >= 0)
                sums[line * lineStep + index * step] = sum;
        }
    }
    return sums;
}

// From 0 (none) to 255, for each pixel.
std::vector<int> GetDarkness(const CBitmap& mask) {
    std::vector<int> darkness;
    for (const uint32_t pixel : mask.GetPixels())
        darkness.push_back(255 - static_cast<int>(pixel & 0xFF));
    return darkness;
}

// The shape is shrunk first, so that its soft edge stays inside the mask.
std::vector<int> GetBlurredDarkness(const CBitmap& mask, CSize blur) {
    const CSize box{std::max(blur.cx, 1) | 1, std::max(blur.cy, 1) | 1};
    const auto [width, height] = mask.GetSize();
    CBitmap shrunk(width, height, kWhite);
    if (const CRect rect = CRect::FromSize(box.cx / 2, box.cy / 2, width - box.cx, height - box.cy); !rect.IsEmpty())
        CDC{shrunk}.StretchBitmap(rect, mask, false);

    const std::vector<int> rowSums = BoxSums(GetDarkness(shrunk), height, width, width, 1, box.cx);
    std::vector<int> darkness = BoxSums(rowSums, width, 1, height, width, box.cy);
    for (int& sum : darkness)
        sum /= box.cx * box.cy;
    return darkness;
}

PenStyle GetPenStyle(BorderStyle style) {
    constexpr std::array kPenStyles = {PenStyle::None,    PenStyle::Solid,      PenStyle::Dash, PenStyle::Dot,
                                       PenStyle::DashDot, PenStyle::DashDotDot, PenStyle::Solid};
    return kPenStyles.at(static_cast<size_t>(style));
}

} // namespace

ColorRef ShadowStyle::GetColor() const {
    const int grey = MulDiv(255, 100 - std::clamp(darkness, 0, 100), 100);
    return Rgb(grey, grey, grey);
}

CBitmap CMDrawManager::FilterBitmap(const CBitmap& bitmap, uint32_t style, ColorRef mask, ColorRef silhouette) {
    const bool opaque = std::ranges::all_of(bitmap.GetPixels(), [](uint32_t pixel) { return AlphaOf(pixel) == 255; });
    CBitmap result = opaque && IsColor(mask) ? bitmap.Masked(mask) : bitmap;
    for (uint32_t& pixel : result.EditPixels())
        pixel = FilterPixel(pixel, style, ColorRefToArgb(silhouette));
    return result;
}

void CMDrawManager::DrawBitmap(CDC& dc, const CRect& rect, const CBitmap& bitmap, const ImageLook& look) {
    if (rect.IsEmpty() || bitmap.IsNull())
        return;
    const CRect shadowRect = look.hasShadowRoom ? rect.Translated(look.shadow.offset) : rect;
    const bool hasShadow = look.hasShadowRoom && look.style & ImageStyle::AnyShadow;
    if (hasShadow) {
        CBitmap mask(rect.Width(), rect.Height(), kWhite);
        CDC{mask}.StretchBitmap(mask.GetRect(), FilterBitmap(bitmap, ImageStyle::Silhouette, look.mask, look.color));
        DrawShadow(dc, shadowRect.TopLeft(), mask, look.style & ImageStyle::BlurredShadow, look.shadow.blur);
    }
    dc.StretchBitmap(hasShadow ? rect : shadowRect, FilterBitmap(bitmap, look.style, look.mask, look.color));
}

void CMDrawManager::DrawIconImage(CDC& dc, const CRect& rect, const CBitmap& icon, const ImageLook& look) {
    if (icon.GetSize() == rect.Size())
        DrawBitmap(dc, rect, icon, look);
}

int CMDrawManager::GetFrameCount(const CBitmap& strip, CSize frame) {
    return frame.IsEmpty() ? 0 : (strip.GetWidth() / frame.cx) * (strip.GetHeight() / frame.cy);
}

void CMDrawManager::DrawStripFrame(CDC& dc, const CRect& rect, const CBitmap& strip, int index, CSize frame,
                                   const ImageLook& look) {
    if (index < 0 || index >= GetFrameCount(strip, frame))
        return;
    const int perRow = strip.GetWidth() / frame.cx;
    DrawBitmap(dc, rect, strip.Copy(CRect::FromSize({index % perRow * frame.cx, index / perRow * frame.cy}, frame)),
               look);
}

void CMDrawManager::DrawShadow(CDC& dc, CPoint at, const CBitmap& mask, bool blurred, CSize blur) {
    const std::vector<int> darkness = blurred ? GetBlurredDarkness(mask, blur) : GetDarkness(mask);
    CBitmap shade(mask.GetWidth(), mask.GetHeight(), kNoColor);
    std::ranges::transform(darkness, shade.EditPixels().begin(),
                           [](int alpha) { return ColorRefToArgb(0, static_cast<uint8_t>(alpha)); });
    dc.DrawBitmap(at.x, at.y, shade);
}

void CMDrawManager::BlendRect(CDC& dc, CPoint at, const CBitmap& source, int opacityPercent) {
    dc.DrawBitmap(at.x, at.y, source, std::clamp(opacityPercent, 0, 100) * 255 / 100);
}

void CMDrawManager::FillEffect(CDC& dc, FillKind effect, const CRect& rect, const FillColors& colors) {
    switch (effect) {
    case FillKind::Horizontal:
    case FillKind::Vertical:
        return dc.FillGradient(rect, colors.back, colors.end, effect == FillKind::Horizontal);
    case FillKind::HorizontalAndBack:
    case FillKind::VerticalAndBack:
        return FillGradientHalves(dc, rect, colors.back, colors.end, colors.back,
                                  effect == FillKind::HorizontalAndBack);
    case FillKind::HorizontalThreeColors:
    case FillKind::VerticalThreeColors:
        return FillGradientHalves(dc, rect, colors.back, colors.middle, colors.end,
                                  effect == FillKind::HorizontalThreeColors);
    default:
        return dc.FillSolidRect(rect, colors.back);
    }
}

void CMDrawManager::TileBlt(CDC& dc, const CRect& rect, const CBitmap& tile) {
    if (tile.IsNull())
        return;
    const CSavedDC saved(dc);
    dc.IntersectClipRect(rect);
    const CRect visible = dc.GetClipBox();
    const auto [width, height] = tile.GetSize();
    for (int y = visible.top - (visible.top - rect.top) % height; y < visible.bottom; y += height)
        for (int x = visible.left - (visible.left - rect.left) % width; x < visible.right; x += width)
            dc.DrawBitmap(x, y, tile);
}

// Ring by ring, since a wide pen would round the corners and blur where the two colours meet.
void CMDrawManager::DrawBorder(CDC& dc, const CRect& rect, ColorRef topLeft, ColorRef bottomRight, BorderStyle style,
                               int width) {
    if (style == BorderStyle::None || !rect.Intersects(dc.GetClipBox()))
        return;
    width = std::min(width, kMaxBorderWidth);
    const CSavedDC saved(dc);
    for (int ring = 0; ring < (style == BorderStyle::Double ? 3 * width : width); ++ring) {
        const CRect edge = rect.Deflated(ring, ring, ring + 1, ring + 1);
        if (edge.IsEmpty() || ring / width == 1)
            continue;
        dc.SetPen({topLeft, 1, GetPenStyle(style)});
        dc.Polyline({{edge.left, edge.bottom}, edge.TopLeft(), {edge.right, edge.top}});
        dc.SetPen({bottomRight, 1, GetPenStyle(style)});
        dc.Polyline({{edge.right, edge.top}, edge.BottomRight(), {edge.left, edge.bottom}});
    }
}
