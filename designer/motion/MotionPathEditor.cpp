#include "designer/motion/MotionPathEditor.h"

#include "designer/document/DesignPage.h"
#include "designer/document/MotionOffsets.h"
#include "designer/tools/FrameHandles.h"
#include "platform/system/Clock.h"

namespace {

constexpr ColorRef kWhite = 0xFFFFFF;
constexpr int kLeastBandSide = 4;
constexpr int kMoveDistanceSquared = 16;

GfxPointF OffsetAt(int key, const CGfxObject& object) {
    return GetObjectOffsetAt(key, object).value_or(GfxPointF{});
}

GfxRectF FrameAt(int key, const CGfxObject& object) {
    GfxRectF frame = object.GetShapeBounds();
    const GfxPointF offset = OffsetAt(key, object);
    frame.x += offset.x;
    frame.y += offset.y;
    return frame;
}

} // namespace

CMotionPathEditor::CMotionPathEditor() = default;

bool CMotionPathEditor::Create(CWnd* parent, int id, const CRect& rect, CDesignPage* page, uint32_t style) {
    m_page = page;
    return CreateWnd({}, style | Style::Child, rect, parent, id, ExStyle::StaticEdge);
}

void CMotionPathEditor::SetPage(CDesignPage* page) {
    m_page = page;
    RenderPage();
    Invalidate();
}

void CMotionPathEditor::SetMotionKey(int key) {
    m_key = key;
    RenderPage();
    Invalidate();
}

void CMotionPathEditor::SetPathMode(bool entry) {
    m_entryPaths = entry;
    Invalidate();
}

void CMotionPathEditor::SetZoom(int percent) {
    m_zoom = std::clamp(percent, PageView::kMinZoom, PageView::kMaxZoom);
    RenderPage();
    Invalidate();
}

void CMotionPathEditor::SetGuides(const GuideSettings& guides) {
    m_guides = guides;
    Invalidate();
}

CSelection* CMotionPathEditor::GetSelection() const {
    return m_page ? &m_page->GetSelection() : nullptr;
}

void CMotionPathEditor::RenderPage() {
    const CStopwatch stopwatch;
    const CSize view = GetView().GetViewSize();
    if (!IsWindow() || (view != m_buffer.GetSize() && !m_buffer.Create(view)) || m_buffer.IsNull())
        return;
    CDC(m_buffer.GetBitmap()).FillRect(CRect::FromSize({}, view), MakeCheckerboard());
    if (m_page)
        m_page->DrawAtKey(m_key, m_buffer.BeginDrawing(), {g_World.width, g_World.height}, view);
    m_renderMs = std::trunc(stopwatch.GetElapsed() * 1000);
}

CRect CMotionPathEditor::GetSelectionFrame() const {
    const CSelection* selection = GetSelection();
    return selection ? WorldToClientRect(GetSelectionFrameAtKey(m_key, *selection)) : CRect{};
}

// Painting ------------------------------------------------------------------------------------------------------------

void CMotionPathEditor::OnPaint(CDC& dc) {
    const CStopwatch stopwatch;
    if (!m_buffer.IsNull()) {
        const CRect view = GetView().GetViewRect();
        dc.DrawBitmap(view.left, view.top, m_buffer.GetBitmap());
        DrawPageGuides(dc, view, m_guides);
    }
    if (m_page) {
        const CSelection& selection = m_page->GetSelection();
        if (m_state == State::Idle && !selection.IsEmpty())
            DrawHandleSquares(dc, kFrameHandles, GetSelectionFrame(), kFrameHandleReach);
        DrawPaths(dc);
        const CSavedDC saved(dc);
        dc.SetFont(CFont::Small());
        dc.SetTextColor(kWhite);
        dc.SetBkColor(0);
        for (const auto& object : m_page->GetObjects()) {
            const GfxRectF frame = FrameAt(m_key, *object);
            if (frame.x > float(g_World.width) || frame.y > float(g_World.height) || frame.x < 0 || frame.y < 0)
                dc.FrameRect(WorldToClientRect(frame), kWhite);
            if (g_ShowTags)
                DrawTags(dc, *object, OffsetAt(m_key, *object), GetView());
        }
    }
    DrawTimingText(dc, m_renderMs, stopwatch.GetElapsed() * 1000);
}

void CMotionPathEditor::DrawPaths(CDC& dc) const {
    const CSavedDC saved(dc);
    dc.SetPen({kWhite});
    for (const CSelectionItem& item : m_page->GetSelection().GetItems()) {
        const CGfxObject& object = *item.object;
        const CGfxTimelineEvaluator path(m_entryPaths ? object.GetEntryTimeline() : object.GetExitTimeline());
        if (path.GetKeyCount() == 0)
            continue;
        // Each place of the path is where the object stands at that key, against where it stands at this one.
        const GfxPointF here = OffsetAt(m_key, object);
        const GfxPointF origin = object.GetPosition();
        std::vector<CPoint> points{WorldToClient({origin.x + here.x, origin.y + here.y})};
        for (int index = 0; index < path.GetKeyCount(); ++index) {
            const GfxPointF key = path.GetKeyPosition(index);
            points.push_back(WorldToClient({origin.x + key.x, origin.y + key.y}));
        }
        dc.Polyline(points);
    }
}

// Mouse ---------------------------------------------------------------------------------------------------------------

void CMotionPathEditor::OnLButtonDown(uint32_t keys, CPoint point) {
    SetFocus();
    SetCapture();
    CSelection* selection = GetSelection();
    if (m_state != State::Idle || !selection)
        return;
    m_start = point;
    m_lock = AxisLock::Free;
    const bool toggle = keys & MouseKey::Shift && selection->AllIn(m_page->GetObjects());
    CGfxObject* hit = HitTestAtKey(m_key, ClientToWorld(point), m_page->GetObjects());
    if (!hit) {
        m_state = State::Selecting;
        m_dragFrame.Start(this, point);
        return;
    }
    bool changed = true;
    if (toggle)
        selection->Toggle(hit);
    else if (selection->IndexOf(hit) < 0)
        selection->SelectOnly(hit);
    else
        changed = false;
    SetTimer(kHoldTimer, kHoldMs);
    if (changed) {
        Invalidate();
        Report(MotionPathNotify::kSelectionChanged);
    }
}

void CMotionPathEditor::OnTimer(int id) {
    if (id != kHoldTimer)
        return;
    KillTimer(kHoldTimer);
    if (m_state == State::Idle && GetSelection() && !GetSelection()->IsEmpty())
        BeginMove();
}

void CMotionPathEditor::BeginMove() {
    KillTimer(kHoldTimer);
    CSelection& selection = *GetSelection();
    const int before = selection.GetCount();
    selection.RemoveLocked();
    if (selection.GetCount() != before)
        Invalidate();
    if (selection.IsEmpty())
        return;
    m_state = State::Moving;
    SetCursor(Cursor::SizeAll);
    m_dragFrame.Start(this, {});
    m_dragFrame.MoveTo(GetSelectionFrame());
}

CPoint CMotionPathEditor::ApplyAxisLock(CPoint point) const {
    if (m_lock == AxisLock::Vertical)
        point.x = m_start.x;
    else if (m_lock == AxisLock::Horizontal)
        point.y = m_start.y;
    return point;
}

void CMotionPathEditor::OnMouseMove(uint32_t keys, CPoint point) {
    const CPoint distance = point - m_start;
    if (m_state == State::Moving) {
        if (keys & MouseKey::Ctrl)
            m_lock = std::abs(distance.y) > std::abs(distance.x) ? AxisLock::Vertical : AxisLock::Horizontal;
        SetCursor(keys & MouseKey::Shift ? Cursor::DragCopy : Cursor::SizeAll);
        m_dragFrame.MoveTo(GetSelectionFrame().Translated(ApplyAxisLock(point) - m_start));
    } else if (m_state == State::Selecting) {
        m_dragFrame.MoveCorner(point);
    } else if (keys & MouseKey::Left && HasCapture() && GetSelection() && !GetSelection()->IsEmpty() &&
               distance.x * distance.x + distance.y * distance.y > kMoveDistanceSquared) {
        BeginMove();
    }
}

void CMotionPathEditor::OnLButtonUp(uint32_t keys, CPoint point) {
    if (!HasCapture())
        return;
    // Releasing the capture would otherwise count as losing it.
    const State state = std::exchange(m_state, State::Idle);
    ReleaseCapture();
    KillTimer(kHoldTimer);
    if (state == State::Moving)
        FinishMove(point);
    else if (state == State::Selecting)
        FinishBand(keys & MouseKey::Shift);
    SetCursor(Cursor::Arrow);
}

void CMotionPathEditor::OnCaptureLost() {
    m_dragFrame.End();
    m_state = State::Idle;
}

void CMotionPathEditor::FinishMove(CPoint point) {
    m_dragFrame.End();
    const GfxPointF from = ClientToWorld(m_start);
    const GfxPointF to = ClientToWorld(ApplyAxisLock(point));
    for (CGfxObject* object : GetSelection()->GetUnlockedObjects()) {
        const GfxPointF offset = OffsetAt(m_key, *object);
        SetObjectOffsetAt(m_key, *object, {offset.x + to.x - from.x, offset.y + to.y - from.y});
    }
    Report(MotionPathNotify::kMoved);
    RenderPage();
    Invalidate();
}

void CMotionPathEditor::FinishBand(bool toggle) {
    const CRect band = m_dragFrame.GetRect();
    m_dragFrame.End();
    CSelection& selection = *GetSelection();
    std::vector<CGfxObject*> collected;
    if (band.Width() >= kLeastBandSide && band.Height() >= kLeastBandSide) {
        for (const auto& object : m_page->GetObjects()) {
            const CRect frame = WorldToClientRect(FrameAt(m_key, *object));
            if (band.Contains(frame.TopLeft()) && band.Contains(frame.BottomRight()))
                collected.push_back(object.get());
        }
    }
    if (toggle && collected.empty())
        return;
    if (!toggle)
        selection.Clear();
    for (CGfxObject* object : collected)
        selection.Toggle(object);
    Invalidate();
    Report(MotionPathNotify::kSelectionChanged);
}

void CMotionPathEditor::Report(int code) {
    MotionPathNotify record;
    record.selection = GetSelection();
    SendNotify(record, code);
}
