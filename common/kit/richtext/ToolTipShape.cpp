#include "common/kit/richtext/ToolTipShape.h"

// Everything is worked out for a tail on the top or bottom edge; for the sides, x and y are exchanged on the way in and
// on the way out.

namespace {

constexpr uint32_t kFarEdge = 0x10; // bottom or right
constexpr uint32_t kSideways = 0x20;

enum Along : uint32_t { kNear, kFar, kCenter, kAlongMask };

CPoint Exchanged(CPoint point, bool exchange) {
    return exchange ? CPoint{point.y, point.x} : point;
}

CSize Exchanged(CSize size, bool exchange) {
    return exchange ? CSize{size.cy, size.cx} : size;
}

CRect Exchanged(const CRect& rect, bool exchange) {
    return exchange ? CRect{rect.top, rect.left, rect.bottom, rect.right} : rect;
}

Along FitAlong(Along wanted, int x, int width, int distance, const CRect& screen) {
    const bool nearFits = x + width - distance <= screen.right;
    const bool farFits = x + distance - width >= screen.left;
    if (wanted == kNear && !nearFits)
        return farFits ? kFar : kCenter;
    if (wanted == kFar && !farFits)
        return nearFits ? kNear : kCenter;
    if (wanted == kCenter && x - screen.left <= distance)
        return kNear;
    return wanted == kCenter && screen.right - x <= distance ? kFar : wanted;
}

int GetTailStart(Along along, int tip, int width, const TipSizes& sizes) {
    if (along == kCenter)
        return tip - sizes.tailWidth / 2;
    return along == kNear ? sizes.tailDistance : width - sizes.tailDistance - sizes.tailWidth;
}

} // namespace

TipShape LayOutTip(CSize text, const TipSizes& sizes, TipPlacement wanted, CPoint pointAt, const CRect& screen) {
    const auto code = static_cast<uint32_t>(wanted);
    const bool sideways = code & kSideways;
    const CPoint at = Exchanged(pointAt, sideways);
    const CRect bounds = Exchanged(screen, sideways);
    const CSize body = Exchanged(CSize{text.cx + 2 * sizes.margin.cx, text.cy + 2 * sizes.margin.cy}, sideways);
    const int width = body.cx;
    const int height = body.cy + sizes.tailHeight;

    const bool above = code & kFarEdge ? at.y - height >= bounds.top : at.y + height > bounds.bottom;
    const Along along = FitAlong(static_cast<Along>(code & kAlongMask), at.x, width, sizes.tailDistance, bounds);
    const int wantedTip = along == kNear ? sizes.tailDistance : along == kFar ? width - sizes.tailDistance : width / 2;
    const int left = std::max(std::min(at.x - wantedTip, bounds.right - width), bounds.left);
    const int tip = along == kCenter ? at.x - left : wantedTip;
    // Never on the point itself, where it would take the mouse away from its tool.
    const int top = above ? at.y - height : at.y + 1;

    TipShape shape;
    shape.placement = static_cast<TipPlacement>((code & kSideways) | (above ? kFarEdge : 0) | along);
    shape.origin = Exchanged(CPoint{left, top}, sideways);
    shape.size = Exchanged(CSize{width, height}, sideways);
    shape.body = Exchanged(CRect::FromSize({0, above ? 0 : sizes.tailHeight}, body), sideways);
    shape.text = shape.body.Deflated(sizes.margin.cx, sizes.margin.cy);
    shape.region = sizes.corner.IsEmpty() ? CRgn(shape.body) : CRgn::RoundRect(shape.body, sizes.corner);
    if (sizes.tailWidth > 0 && sizes.tailHeight > 0) {
        const int start = GetTailStart(along, tip, width, sizes);
        const int base = above ? body.cy : sizes.tailHeight;
        const CPoint tail[] = {Exchanged(CPoint{tip, above ? height : 0}, sideways),
                               Exchanged(CPoint{start, base}, sideways),
                               Exchanged(CPoint{start + sizes.tailWidth, base}, sideways)};
        shape.region = shape.region.United(CRgn::Polygon(tail));
    }
    return shape;
}
