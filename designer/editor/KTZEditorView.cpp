// The work area's picture and coordinates.

#include "designer/editor/KTZEditor.h"
#include "designer/editor/PageView.h"
#include "designer/tools/EditTool.h"
#include "platform/system/Clock.h"

void CKTZEditor::SetZoom(int percent) {
    m_zoom = std::clamp(percent, kMinZoom, kMaxZoom);
    RenderAndRepaint();
}

void CKTZEditor::SetGuides(const GuideSettings& guides) {
    m_guides = guides;
    Invalidate();
}

PageView CKTZEditor::GetView() const {
    return {m_zoom, GetClientRect()};
}

double CKTZEditor::GetScaleX() const {
    return GetView().GetScaleX();
}

double CKTZEditor::GetScaleY() const {
    return GetView().GetScaleY();
}

CRect CKTZEditor::GetViewRect() const {
    return GetView().GetViewRect();
}

GfxPointF CKTZEditor::ClientToWorld(CPoint point) const {
    return GetView().ClientToWorld(point);
}

GfxRectF CKTZEditor::ClientToWorldRect(CPoint first, CPoint second) const {
    const GfxPointF from = ClientToWorld(first);
    const GfxPointF to = ClientToWorld(second);
    return {std::min(from.x, to.x), std::min(from.y, to.y), std::abs(to.x - from.x), std::abs(to.y - from.y)};
}

CPoint CKTZEditor::WorldToClient(GfxPointF point) const {
    return GetView().WorldToClient(point);
}

CRect CKTZEditor::WorldToClientRect(const GfxRectF& rect) const {
    return GetView().WorldToClientRect(rect);
}

void CKTZEditor::RenderPage() {
    const CStopwatch stopwatch;
    const CSize view = GetView().GetViewSize();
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
        DrawPageGuides(dc, view, m_guides);
    }
    {
        const CSavedDC saved(dc);
        m_tool->DrawHandles(dc);
    }
    DrawTimingText(dc, m_renderMs, stopwatch.GetElapsed() * 1000);
}
