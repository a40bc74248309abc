#pragma once

#include "graphics/draw2d/GfxTypes.h"
#include "platform/system/Geometry.h"

#include <algorithm>
#include <limits>

// An extent up to this counts as none.
constexpr float kMinExtent = std::numeric_limits<float>::epsilon();

// The limit on coordinates and sizes from files and commands: far beyond any page, and within the rasteriser's range.
constexpr int kGfxMaxExtent = 1'000'000;

// Not for NaN.
inline float LimitExtent(double value) {
    return static_cast<float>(std::clamp<double>(value, -kGfxMaxExtent, kGfxMaxExtent));
}

inline bool HasArea(const GfxRectF& rect) {
    return rect.width > kMinExtent && rect.height > kMinExtent;
}

inline GfxRectF Moved(const GfxRectF& rect, float dx, float dy) {
    return {rect.x + dx, rect.y + dy, rect.width, rect.height};
}

inline GfxRectF Grown(const GfxRectF& rect, float margin) {
    return {rect.x - margin, rect.y - margin, rect.width + 2 * margin, rect.height + 2 * margin};
}

// The same area with positive extents.
GfxRectF Normalized(const GfxRectF& rect);

// The left and top edges belong to the rectangle in both; the right and bottom ones only in the second.
bool IsInside(const GfxRectF& rect, float x, float y);
bool IsInsideOrOnEdge(const GfxRectF& rect, float x, float y);

// The smallest rectangle that holds both, also when they are empty. True when it has an area; `out` may be `a` or `b`.
bool RectFUnion(GfxRectF& out, const GfxRectF& a, const GfxRectF& b);

// The whole pixels that anti-aliased drawing inside the rectangle can touch: half a pixel more on every side.
CRect RectFToRect(const GfxRectF& rect);

// Truncates toward zero, saturating early enough that sums and differences of results cannot overflow. NaN gives 0.
int TruncToInt(double value);

// The fractions of a width and a height that are cut away on each side.
struct GfxCrop {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    // What is left of the rectangle.
    GfxRectF Apply(const GfxRectF& rect) const;
    bool operator==(const GfxCrop&) const = default;
};
