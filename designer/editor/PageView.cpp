#include "designer/editor/PageView.h"

#include "common/foundation/Format.h"
#include "graphics/objects/GfxLayout.h"

double PageView::GetScaleX() const {
    return zoom / 100.0 / g_World.GetPixelAspect();
}

double PageView::GetScaleY() const {
    // At 100 percent, 720 x 576 shows as 768 x 540.
    constexpr double kVerticalFactor = 0.9375;
    return zoom / 100.0 * kVerticalFactor;
}

CSize PageView::GetViewSize() const {
    // Keeps a product that is whole, but for rounding, from being cut to one less.
    constexpr double kSlack = 1e-6;
    return {TruncToInt(GetScaleX() * g_World.width + kSlack), TruncToInt(GetScaleY() * g_World.height + kSlack)};
}

CRect PageView::GetViewRect() const {
    const CSize view = GetViewSize();
    return CRect::FromSize({(client.Width() - view.cx) / 2, (client.Height() - view.cy) / 2}, view);
}

GfxPointF PageView::ClientToWorld(CPoint point) const {
    const CPoint inView = point - GetViewRect().TopLeft();
    return {LimitExtent(inView.x / GetScaleX()), LimitExtent(inView.y / GetScaleY())};
}

CPoint PageView::WorldToClient(GfxPointF point) const {
    const CRect view = GetViewRect();
    return {TruncToInt(point.x * GetScaleX() + view.left), TruncToInt(point.y * GetScaleY() + view.top)};
}

CRect PageView::WorldToClientRect(const GfxRectF& rect) const {
    const CRect view = GetViewRect();
    const auto toX = [&](float x) { return TruncToInt(std::floor(x * GetScaleX() + view.left + 0.5)); };
    const auto toY = [&](float y) { return TruncToInt(std::floor(y * GetScaleY() + view.top + 0.5)); };
    return {toX(rect.x), toY(rect.y), toX(rect.x + rect.width) + 1, toY(rect.y + rect.height) + 1};
}

CBrush MakeCheckerboard() {
    constexpr int kSquare = 8;
    constexpr ColorRef kLight = Rgb(128, 128, 128);
    CBitmap tile(2 * kSquare, 2 * kSquare, Rgb(102, 102, 102));
    CDC dc(tile);
    dc.FillSolidRect(CRect::FromSize(kSquare, 0, kSquare, kSquare), kLight);
    dc.FillSolidRect(CRect::FromSize(0, kSquare, kSquare, kSquare), kLight);
    return {.pattern = tile};
}

void DrawPageGuides(CDC& dc, const CRect& view, const GuideSettings& guides) {
    constexpr ColorRef kSafeAreaColor = Rgb(255, 255, 128);
    constexpr ColorRef kCenterColor = 0xFFFFFF;
    const auto toX = [&](int64_t share) { return view.left + int(view.Width() * share / GuideSettings::kWhole); };
    const auto toY = [&](int64_t share) { return view.top + int(view.Height() * share / GuideSettings::kWhole); };
    const CRect& edges = guides.safeEdges;
    const CPoint center{toX(GuideSettings::kWhole / 2), toY(GuideSettings::kWhole / 2)};

    if (guides.safeArea)
        dc.FrameRect({toX(edges.left), toY(edges.top), toX(edges.right), toY(edges.bottom)}, kSafeAreaColor);
    if (guides.horizontalCenter)
        dc.DrawLine({view.left, center.y}, {view.right, center.y}, kCenterColor);
    if (guides.verticalCenter)
        dc.DrawLine({center.x, view.top}, {center.x, view.bottom}, kCenterColor);
}

void DrawTimingText(CDC& dc, double renderMs, double screenMs) {
    const CSavedDC saved(dc);
    dc.SetFont(CFont::Small());
    dc.SetTextColor(0xFFFFFF);
    dc.DrawText(Format("%.0f ms Render\n%.0f ms Screen", renderMs, screenMs), {0, 0, 200, 100}, TextFormat::Left);
}

void DrawTags(CDC& dc, CGfxElement& element, GfxPointF parent, const PageView& view) {
    const GfxPointF position{parent.x + element.GetPosition().x, parent.y + element.GetPosition().y};
    if (!element.GetTag().isEmpty()) {
        const CPoint corner = view.WorldToClient(position);
        dc.TextOut(corner.x, corner.y, element.GetTag() + " ");
    }
    for (CGfxElement* child : element.GetChildren())
        DrawTags(dc, *child, position, view);
}
