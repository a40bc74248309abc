#include "graphics/objects/GfxGeometry.h"

#include <algorithm>
#include <cmath>

GfxRectF Normalized(const GfxRectF& rect) {
    return {rect.x + std::min(rect.width, 0.f), rect.y + std::min(rect.height, 0.f), std::abs(rect.width),
            std::abs(rect.height)};
}

bool IsInside(const GfxRectF& rect, float x, float y) {
    return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

bool IsInsideOrOnEdge(const GfxRectF& rect, float x, float y) {
    return x >= rect.x && x <= rect.x + rect.width && y >= rect.y && y <= rect.y + rect.height;
}

bool RectFUnion(GfxRectF& out, const GfxRectF& a, const GfxRectF& b) {
    const float left = std::min(a.x, b.x);
    const float top = std::min(a.y, b.y);
    const float right = std::max(a.x + a.width, b.x + b.width);
    const float bottom = std::max(a.y + a.height, b.y + b.height);
    out = {left, top, right - left, bottom - top};
    return HasArea(out);
}

CRect RectFToRect(const GfxRectF& rect) {
    return {TruncToInt(rect.x - 0.5), TruncToInt(rect.y - 0.5), TruncToInt(std::ceil(rect.x + rect.width + 0.5)),
            TruncToInt(std::ceil(rect.y + rect.height + 0.5))};
}

int TruncToInt(double value) {
    constexpr double kLimit = 1 << 28;
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

GfxRectF GfxCrop::Apply(const GfxRectF& rect) const {
    return {rect.x + rect.width * left, rect.y + rect.height * top,
            rect.width - (rect.width * right + rect.width * left),
            rect.height - (rect.height * bottom + rect.height * top)};
}
