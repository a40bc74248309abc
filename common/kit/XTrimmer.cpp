#include "common/kit/XTrimmer.h"

#include "common/foundation/MulDiv.h"
#include "common/kit/Placeholder.h"

namespace {

constexpr int kMoveTimer = 717;
constexpr int kMarkerSize = 5; // also of a handle
constexpr int kFrameWidth = 2;

void FillFramed(CDC& dc, const CRect& rect, ColorRef frame, ColorRef inside) {
    dc.FillSolidRect(rect, frame);
    if (const CRect inner = rect.Deflated(kFrameWidth, kFrameWidth); !inner.IsEmpty())
        dc.FillSolidRect(inner, inside);
}

CRect HandleAt(int x, int y) {
    return CRect::FromSize(x, y, kMarkerSize, kMarkerSize);
}

// Saturating, since a clip's header may claim any length.
int64_t Distance(int64_t from, int64_t to) {
    int64_t distance = 0;
    return __builtin_sub_overflow(to, from, &distance) ? INT64_MAX : distance;
}

} // namespace

bool CXTrimmer::Create(CWnd* parent, int id, const CRect& rect) {
    return CreateAt(Style::VisibleChild, rect.left, rect.top, rect.Width(), rect.Height(), parent, id);
}

bool CXTrimmer::CreateFromItem(int id, CWnd* parent) {
    const auto rect = RemovePlaceholder(parent, id);
    return rect && Create(parent, id, *rect);
}

bool CXTrimmer::CreateAt(uint32_t style, int x, int y, int width, int height, CWnd* parent, int id) {
    if (m_flags == 0)
        m_flags = style & (TrimmerStyle::Vertical | TrimmerStyle::EditSegments);
    return parent && CreateWnd({}, style, CRect::FromSize(x, y, width, height), parent, id);
}

void CXTrimmer::SetWindowText(const QString& text) {
    if (text == GetWindowText())
        return;
    CWnd::SetWindowText(text);
    Invalidate();
}

// Range and position --------------------------------------------------------------------------------------------------

void CXTrimmer::SetRange(int64_t start, int64_t end) {
    if (start == m_start && end == m_end)
        return;
    m_start = start;
    m_end = end;
    Invalidate();
}

int64_t CXTrimmer::ClampToRange(int64_t position) const {
    return std::max(std::min(position, m_end), m_start);
}

void CXTrimmer::SetPosition(int64_t position) {
    position = ClampToRange(position);
    if (std::exchange(m_position, position) == position)
        return;
    OnPositionChanged();
    Invalidate();
}

void CXTrimmer::SetTrackDelay(int milliseconds) {
    m_trackDelay = std::max(milliseconds, 0);
    if (m_trackDelay == 0)
        KillTimer(kMoveTimer);
}

void CXTrimmer::SetLocked(bool locked) {
    if (std::exchange(m_locked, locked) != locked)
        EndDrag();
}

// Segments ------------------------------------------------------------------------------------------------------------

int CXTrimmer::AddSegment(const CXTrimmerSegment& segment) {
    Invalidate();
    return m_segments->Add(segment);
}

void CXTrimmer::InsertSegment(int index, const CXTrimmerSegment& segment) {
    m_segments->InsertAt(index, segment);
    Invalidate();
}

std::optional<CXTrimmerSegment> CXTrimmer::GetSegment(int index) const {
    return m_segments->IsValidIndex(index) ? std::optional((*m_segments)[index]) : std::nullopt;
}

bool CXTrimmer::SetSegment(int index, const CXTrimmerSegment& segment) {
    if (!m_segments->IsValidIndex(index))
        return false;
    (*m_segments)[index] = segment;
    Invalidate();
    return true;
}

void CXTrimmer::RemoveAllSegments() {
    CancelEdgeDrag();
    m_selected = -1;
    m_segments->RemoveAll();
    Invalidate();
}

int CXTrimmer::FindSegmentAt(int64_t position) const {
    for (int index = 0; index < GetSegmentCount(); ++index)
        if ((*m_segments)[index].I <= position && position <= (*m_segments)[index].O)
            return index;
    return -1;
}

void CXTrimmer::SelectSegment(int index) {
    if (std::exchange(m_selected, index) != index)
        Invalidate();
}

void CXTrimmer::SetSegmentList(CXTrimSegList list) {
    m_ownSegments = std::move(list);
    AttachSegmentList(m_ownSegments);
}

void CXTrimmer::AttachSegmentList(CXTrimSegList& list) {
    CancelEdgeDrag();
    m_segments = &list;
    Invalidate();
}

// Geometry ------------------------------------------------------------------------------------------------------------

int CXTrimmer::GetTrackLength() const {
    const CSize client = GetClientRect().Size();
    return std::max((IsVertical() ? client.cy : client.cx) - kMarkerSize, 0);
}

int CXTrimmer::PositionToOffset(int64_t position) const {
    if (m_end <= m_start)
        return 0;
    const int length = GetTrackLength();
    const int offset = MulDiv(length, Distance(m_start, ClampToRange(position)), Distance(m_start, m_end));
    return IsVertical() ? length - offset : offset;
}

int64_t CXTrimmer::PointToPosition(CPoint point) const {
    const int length = GetTrackLength();
    const CPoint inTrack = point - GetTrackRect().TopLeft();
    const int offset = std::clamp(IsVertical() ? length - inTrack.y : inTrack.x, 0, length);
    return m_end <= m_start ? m_start : m_start + MulDiv(Distance(m_start, m_end), offset, length);
}

CRect CXTrimmer::GetTrackRect() const {
    return GetClientRect().Deflated(kFrameWidth, kFrameWidth);
}

CRect CXTrimmer::GetMarkerRect() const {
    const CRect around = GetTrackRect().Inflated(kFrameWidth, kFrameWidth);
    const int offset = PositionToOffset(m_position);
    return IsVertical() ? CRect::FromSize(around.left, around.top + offset, around.Width(), kMarkerSize)
                        : CRect::FromSize(around.left + offset, around.top, kMarkerSize, around.Height());
}

CXTrimmer::SegmentLayout CXTrimmer::LayoutSegment(const CXTrimmerSegment& segment) const {
    const CRect track = GetTrackRect();
    const auto [first, last] = std::minmax({PositionToOffset(segment.I), PositionToOffset(segment.O)});
    if (IsVertical()) {
        const CRect body{track.left, track.top + first, track.right, track.top + last + 1};
        const int x = body.left + (body.Width() - kMarkerSize) / 2;
        return {body, HandleAt(x, body.bottom - 3), HandleAt(x, body.top - 2)};
    }
    const CRect body{track.left + first, track.top, track.left + last + 1, track.bottom};
    const int y = body.top + (body.Height() - kMarkerSize) / 2;
    return {body, HandleAt(body.left - 2, y), HandleAt(body.right - 3, y)};
}

// Painting ------------------------------------------------------------------------------------------------------------

void CXTrimmer::OnPaint(CDC& dc) {
    dc.FillSolidRect(GetClientRect(), m_backColor);
    DrawBackground(dc, GetTrackRect());
    DrawCaption(dc);
    for (int index = 0; index < GetSegmentCount(); ++index)
        DrawSegment(dc, LayoutSegment((*m_segments)[index]), index == m_selected);
    DrawMarker(dc, GetMarkerRect());
    if (const auto selected = GetSelectedSegment(); selected && m_flags & TrimmerStyle::EditSegments)
        DrawSegmentHandles(dc, LayoutSegment(*selected));
}

void CXTrimmer::DrawCaption(CDC& dc) const {
    const CRect client = GetClientRect();
    const CRect track = GetTrackRect();
    const CRect marker = GetMarkerRect();
    const bool markerIsLeft = marker.left - client.left <= client.right - marker.right;
    dc.DrawText(GetWindowText(), {track.left + 2, client.top, track.right - 2, client.bottom},
                TextFormat::Line | (markerIsLeft ? TextFormat::Right : TextFormat::Left));
}

void CXTrimmer::DrawBackground(CDC& dc, const CRect& track) {
    FillFramed(dc, track, m_frameColor, m_trackColor);
}

void CXTrimmer::DrawMarker(CDC& dc, const CRect& marker) {
    FillFramed(dc, marker, m_frameColor, m_markerColor);
}

void CXTrimmer::DrawSegment(CDC& dc, const SegmentLayout& layout, bool) {
    FillFramed(dc, layout.body, m_frameColor, 0xFFFFFF);
    if (m_flags & TrimmerStyle::EditSegments)
        for (const CRect& handle : {layout.inHandle, layout.outHandle})
            dc.FillSolidRect(handle, 0xFF0000);
}

void CXTrimmer::DrawSegmentHandles(CDC& dc, const SegmentLayout& layout) {
    const CRect& active = m_outEdgeSelected ? layout.outHandle : layout.inHandle;
    dc.FillSolidRect(m_outEdgeSelected ? layout.inHandle : layout.outHandle, 0x804040);
    dc.FillSolidRect(active.Inflated(1, 1), 0);
    dc.FillSolidRect(active, 0xFFC0C0);
}

// Mouse ---------------------------------------------------------------------------------------------------------------

CXTrimmer::Drag CXTrimmer::HitHandle(CPoint point) const {
    const auto selected = GetSelectedSegment();
    if (!selected || !(m_flags & TrimmerStyle::EditSegments))
        return Drag::None;
    const SegmentLayout layout = LayoutSegment(*selected);
    if (layout.inHandle.Contains(point))
        return Drag::InEdge;
    return layout.outHandle.Contains(point) ? Drag::OutEdge : Drag::None;
}

Cursor CXTrimmer::GetCursorAt(CPoint point) const {
    if (m_locked)
        return Cursor::Arrow;
    if (m_drag == Drag::Position)
        return Cursor::Hand;
    if (IsDragging() || HitHandle(point) != Drag::None)
        return IsVertical() ? Cursor::SizeNS : Cursor::SizeWE;
    if (GetMarkerRect().Contains(point))
        return Cursor::Hand;
    return GetTrackRect().Contains(point) ? Cursor::Cross : Cursor::Arrow;
}

void CXTrimmer::OnLButtonDown(uint32_t, CPoint point) {
    SetFocus();
    if (IsDragging() || m_locked)
        return;
    if (const Drag edge = HitHandle(point); edge != Drag::None) {
        CancelEdgeDrag();
        m_outEdgeSelected = edge == Drag::OutEdge;
        m_draggedSegment = m_selected;
        m_draggedRevision = m_segments->GetRevision();
        Invalidate();
        BeginDrag(edge);
    } else if (GetMarkerRect().Contains(point)) {
        BeginDrag(Drag::Position);
    } else if (GetTrackRect().Contains(point)) {
        BeginDrag(Drag::Position);
        DragTo(point);
    }
}

void CXTrimmer::OnMouseMove(uint32_t, CPoint point) {
    SetCursor(GetCursorAt(point));
    if (IsDragging())
        DragTo(point);
}

void CXTrimmer::OnLButtonUp(uint32_t, CPoint) {
    EndDrag();
}

void CXTrimmer::OnTimer(int id) {
    if (id == kMoveTimer)
        ApplyPendingMove();
}

void CXTrimmer::BeginDrag(Drag what) {
    SetCapture();
    m_drag = what;
}

void CXTrimmer::DragTo(CPoint point) {
    m_pending = {m_drag, PointToPosition(point)};
    if (m_trackDelay > 0)
        SetTimer(kMoveTimer, m_trackDelay);
    else
        ApplyPendingMove();
}

// A move that still waits for its delay is applied all the same.
void CXTrimmer::EndDrag() {
    m_drag = Drag::None;
    if (HasCapture())
        ReleaseCapture();
}

void CXTrimmer::CancelDrag() {
    EndDrag();
    m_pending = {};
    KillTimer(kMoveTimer);
}

void CXTrimmer::CancelEdgeDrag() {
    if (m_pending.what != Drag::Position)
        m_pending = {};
    if (m_drag != Drag::Position)
        EndDrag();
}

void CXTrimmer::ApplyPendingMove() {
    KillTimer(kMoveTimer);
    const Move move = std::exchange(m_pending, {});
    if (move.what == Drag::Position) {
        SetPosition(move.position);
        Notify(TrimmerNotify::kPositionMoved, m_position, nullptr);
    } else if (move.what != Drag::None) {
        MoveEdge(move.what, ClampToRange(move.position));
    }
}

void CXTrimmer::MoveEdge(Drag edge, int64_t position) {
    // The owner of an attached list may have changed it behind the bar's back.
    if (m_segments->GetRevision() != m_draggedRevision || !m_segments->IsValidIndex(m_draggedSegment)) {
        CancelEdgeDrag();
        return;
    }
    CXTrimmerSegment& segment = (*m_segments)[m_draggedSegment];
    const int64_t value = edge == Drag::InEdge ? std::min(position, segment.O) : std::max(position, segment.I);
    (edge == Drag::InEdge ? segment.I : segment.O) = value;
    Invalidate();
    Notify(value == segment.I ? TrimmerNotify::kInMoved : TrimmerNotify::kOutMoved, value, &segment);
}

// The owner may take long, seeking a clip, so the bar shows the move first.
void CXTrimmer::Notify(int code, int64_t value, CXTrimmerSegment* segment) {
    UpdateWindow();
    TrimmerNotify record;
    record.value = value;
    record.segment = segment;
    SendNotify(record, code);
}
