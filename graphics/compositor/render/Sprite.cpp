#include "graphics/compositor/render/Sprite.h"

#include <cmath>
#include <tuple>

namespace {

struct Point {
    double x = 0;
    double y = 0;
};

// From the quad, with (0, 0) at its top-left and (1, 1) at its bottom-right corner, to the target's pixels.
Point ToTarget(const GpuMatrix& world, Point onQuad, CSize target) {
    const double x = 2 * onQuad.x - 1;
    const double y = 1 - 2 * onQuad.y;
    return {(x * world[0] + y * world[4] + world[12] + 1) * target.cx / 2,
            (1 - (x * world[1] + y * world[5] + world[13])) * target.cy / 2};
}

// Where a point of the texture, in texels from its top-left corner, lies on the quad.
Point TexelToQuad(const Sprite& sprite, Point texel) {
    const CSize size = sprite.GetTextureSize();
    const VD3D_Quad& window = sprite.window;
    return {(texel.x / size.cx - window.left) / (window.right - window.left),
            (texel.y / size.cy - window.top) / (window.bottom - window.top)};
}

bool IsWhole(double value) {
    constexpr double kTolerance = 1.0 / 1024;
    return std::abs(value - std::round(value)) < kTolerance;
}

double ToQuad(int texel, int texels, float from, float to) {
    return from == to ? 0 : std::clamp((static_cast<double>(texel) / texels - from) / (to - from), 0.0, 1.0);
}

CRect GetBounds(const Sprite& sprite, const CRect& texels, CSize target) {
    const CSize size = sprite.GetTextureSize();
    const VD3D_Quad& window = sprite.window;
    CRect bounds;
    for (const int u : {texels.left, texels.right}) {
        for (const int v : {texels.top, texels.bottom}) {
            const Point onQuad{ToQuad(u, size.cx, window.left, window.right),
                               ToQuad(v, size.cy, window.top, window.bottom)};
            const Point corner = ToTarget(sprite.world, onQuad, target);
            const CRect pixel = CRect::FromSize(TruncToInt(corner.x), TruncToInt(corner.y), 1, 1);
            bounds = bounds.United(pixel.Inflated(1, 1));
        }
    }
    return bounds;
}

} // namespace

bool Sprite::operator==(const Sprite& other) const {
    const auto compared = [](const Sprite& sprite) {
        return std::tie(sprite.texture, sprite.size, sprite.version, sprite.ink, sprite.isVideo, sprite.window,
                        sprite.crop, sprite.world, sprite.opacity);
    };
    return compared(*this) == compared(other);
}

CAreaSet Sprite::GetCoverage(CSize target) const {
    CAreaSet coverage;
    // Filtering spreads a texel over its neighbours, and a smaller copy's over as many as it stands for.
    const int spread = 1 + (isVideo ? std::min(TruncToInt(2 * GetShrinkage(target)), kGfxMaxExtent) : 0);
    for (const CRect& texels : ink) {
        CRect bounds = GetBounds(*this, texels.Inflated(spread, spread), target);
        bounds.left &= ~1;
        bounds.right += bounds.right & 1;
        coverage.Add(bounds.Intersected(CRect::FromSize({}, target)));
    }
    return coverage;
}

CRect Sprite::GetInterior(CSize target) const {
    if (!IsFlat())
        return {};
    // Pixel centres lie at whole coordinates; a centre on an edge may fall either way.
    constexpr double kMargin = 1.0 / 64;
    const Point corner = ToTarget(world, {0, 0}, target);
    const Point opposite = ToTarget(world, {1, 1}, target);
    const auto inside = [](double from, double to) {
        return std::pair{TruncToInt(std::ceil(std::min(from, to) + kMargin)),
                         TruncToInt(std::floor(std::max(from, to) - kMargin)) + 1};
    };
    const auto [left, right] = inside(corner.x, opposite.x);
    const auto [top, bottom] = inside(corner.y, opposite.y);
    return CRect{left, top, right, bottom}.Intersected(CRect::FromSize({}, target));
}

bool Sprite::IsFlat() const {
    return world[1] == 0 && world[4] == 0 && world[3] == 0 && world[7] == 0 && world[15] == 1;
}

bool Sprite::LandsOnPixels(CSize target) const {
    const bool isInside = window.left >= 0 && window.top >= 0 && window.right <= 1 && window.bottom <= 1;
    if (!IsFlat() || !isInside || window.left == window.right || window.top == window.bottom)
        return false;
    // Pixel centres lie at whole coordinates.
    const Point first = ToTarget(world, TexelToQuad(*this, {0.5, 0.5}), target);
    const Point next = ToTarget(world, TexelToQuad(*this, {1.5, 1.5}), target);
    return IsWhole(first.x) && IsWhole(first.y) && IsWhole(next.x - first.x - 1) && IsWhole(next.y - first.y - 1);
}

std::optional<TexelPlacement> Sprite::PlaceTexels(CSize target, double mostScale) const {
    const bool isInside = window.left >= 0 && window.top >= 0 && window.right <= 1 && window.bottom <= 1;
    if (!IsFlat() || !isInside)
        return std::nullopt;
    const Point corner = ToTarget(world, {0, 0}, target);
    const Point opposite = ToTarget(world, {1, 1}, target);
    const CSize size = GetTextureSize();
    const double across = (window.right - window.left) * size.cx;
    const double down = (window.bottom - window.top) * size.cy;
    const double width = opposite.x - corner.x;
    // Even over the whole quad the rows may drift from the pixels by no more than this.
    constexpr double kDrift = 1.0 / 4096;
    if (width <= 0 || std::abs(across / width - 1) > mostScale || std::abs(down - (opposite.y - corner.y)) > kDrift)
        return std::nullopt;
    const double scale = across / width;
    return TexelPlacement{.offsetX = window.left * size.cx - corner.x * scale,
                          .scaleX = scale,
                          .offsetY = window.top * size.cy - corner.y,
                          .left = corner.x,
                          .top = corner.y,
                          .right = opposite.x,
                          .bottom = opposite.y};
}

double Sprite::GetShrinkage(CSize target) const {
    const double across = std::hypot(world[0] * target.cx, world[1] * target.cy);
    const double down = std::hypot(world[4] * target.cx, world[5] * target.cy);
    return std::max(std::abs(window.right - window.left) * GetTextureSize().cx / across,
                    std::abs(window.bottom - window.top) * GetTextureSize().cy / down);
}
