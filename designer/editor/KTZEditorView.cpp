// The work area's picture and coordinates.

#include "common/foundation/Format.h"
#include "designer/editor/KTZEditor.h"
#include "designer/tools/EditTool.h"
#include "platform/system/Clock.h"

namespace {

// Shows where the page is transparent.
CBrush MakeCheckerboard() {
    constexpr int kSquare = 8;
    constexpr ColorRef kLight = Rgb(128, 128, 128);
    CBitmap tile(2 * kSquare, 2 * kSquare, Rgb(102, 102, 102));
    CDC dc(tile);
    dc.FillSolidRect(CRect::FromSize(kSquare, 0, kSquare, kSquare), kLight);
    dc.FillSolidRect(CRect::FromSize(0, kSquare, kSquare, kSquare), kLight);
    return {.pattern = tile};
}

} // namespace

void CKTZEditor::SetZoom(int percent) {
    m_zoom = std::clamp(percent, kMinZoom, kMaxZoom);
    RenderAndRepaint();
}

void CKTZEditor::SetGuides(const GuideSettings& guides) {
    m_guides = guides;
    Invalidate();
}

double CKTZEditor::GetScaleX() const {
    return m_zoom / 100.0 / g_World.GetPixelAspect();
}

double CKTZEditor::GetScaleY() const {
    // At 100 percent, 720 x 576 shows as 768 x 540.
    constexpr double kVerticalFactor = 0.9375;
    return m_zoom / 100.0 * kVerticalFactor;
}

CSize CKTZEditor::GetViewSize() const {
    // Keeps a product that is whole, but for rounding, from being cut to one less.
    constexpr double kSlack = 1e-6;
    return {TruncToInt(GetScaleX() * g_World.width + kSlack), TruncToInt(GetScaleY() * g_World.height + kSlack)};
}

CRect CKTZEditor::GetViewRect() const {
    const CSize view = GetViewSize();
    const CRect client = GetClientRect();
    return CRect::FromSize({(client.Width() - view.cx) / 2, (client.Height() - view.cy) / 2}, view);
}

GfxPointF CKTZEditor::ClientToWorld(CPoint point) const {
    const CPoint inView = point - GetViewRect().TopLeft();
    return {LimitExtent(inView.x / GetScaleX()), LimitExtent(inView.y / GetScaleY())};
}

GfxRectF CKTZEditor::ClientToWorldRect(CPoint first, CPoint second) const {
    const GfxPointF from = ClientToWorld(first);
    const GfxPointF to = ClientToWorld(second);
    return {std::min(from.x, to.x), std::min(from.y, to.y), std::abs(to.x - from.x), std::abs(to.y - from.y)};
}

CPoint CKTZEditor::WorldToClient(GfxPointF point) const {
    const CRect view = GetViewRect();
    return {TruncToInt(point.x * GetScaleX() + view.left), TruncToInt(point.y * GetScaleY() + view.top)};
}

CRect CKTZEditor::WorldToClientRect(const GfxRectF& rect) const {
    const CRect view = GetViewRect();
    const auto toX = [&](float x) { return TruncToInt(std::floor(x * GetScaleX() + view.left + 0.5)); };
    const auto toY = [&](float y) { return TruncToInt(std::floor(y * GetScaleY() + view.top + 0.5)); };
    return {toX(rect.x), toY(rect.y), toX(rect.x + rect.width) + 1, toY(rect.y + rect.height) + 1};
}

void CKTZEditor::RenderPage() {
    const CStopwatch stopwatch;
    const CSize view = GetViewSize();
    if (!IsWindow() || (view != m_buffer.GetSize() && !m_buffer.Create(view)) || m_buffer.IsNull())
        return;
    CDC(m_buffer.GetBitmap()).FillRect(CRect::FromSize({}, view), MakeCheckerboard());
    GetPage().DrawScaled(m_buffer.BeginDrawing(), g_World.width, g_World.height,
                         {0, 0, float(view.cx), float(view.cy)});
    m_renderMs = std::trunc(stopwatch.GetElapsed() * 1000);
}

void CKTZEditor::RenderAndRepaint() {
    RenderPage();
    RedrawWindow();
}

void CKTZEditor::Refresh() {
    UpdatePageBarsOfCurrent();
    RenderAndRepaint();
}

void CKTZEditor::OnPaint(CDC& dc) {
    const CStopwatch stopwatch;
    if (!m_buffer.IsNull()) {
        const CRect view = GetViewRect();
        dc.DrawBitmap(view.left, view.top, m_buffer.GetBitmap());
        DrawGuides(dc);
    }
    {
        const CSavedDC saved(dc);
        m_tool->DrawHandles(dc);
    }
    dc.SetFont(CFont::Small());
    dc.SetTextColor(0xFFFFFF);
    dc.DrawText(Format("%.0f ms Render\n%.0f ms Screen", m_renderMs, stopwatch.GetElapsed() * 1000), {0, 0, 200, 100},
                TextFormat::Left);
}

void CKTZEditor::DrawGuides(CDC& dc) const {
    constexpr ColorRef kSafeAreaColor = Rgb(255, 255, 128);
    constexpr ColorRef kCenterColor = 0xFFFFFF;
    const CRect view = GetViewRect();
    const auto toX = [&](int64_t share) { return view.left + int(view.Width() * share / GuideSettings::kWhole); };
    const auto toY = [&](int64_t share) { return view.top + int(view.Height() * share / GuideSettings::kWhole); };
    const CRect& edges = m_guides.safeEdges;
    const CPoint center{toX(GuideSettings::kWhole / 2), toY(GuideSettings::kWhole / 2)};

    if (m_guides.safeArea)
        dc.FrameRect({toX(edges.left), toY(edges.top), toX(edges.right), toY(edges.bottom)}, kSafeAreaColor);
    if (m_guides.horizontalCenter)
        dc.DrawLine({view.left, center.y}, {view.right, center.y}, kCenterColor);
    if (m_guides.verticalCenter)
        dc.DrawLine({center.x, view.top}, {center.x, view.bottom}, kCenterColor);
}
