#include "common/kit/AudMapper.h"

#include "common/kit/Placeholder.h"

namespace {

constexpr int kBoxWidth = 24;
constexpr int kRowGap = 2;
constexpr int kLineWidth = 2;
constexpr ColorRef kRouteColor = 0xFF0000;

} // namespace

bool CMAudMapper::Create(CWnd* parent, int id, const CRect& rect, uint32_t style) {
    return CreateWnd({}, style, rect, parent, id);
}

bool CMAudMapper::CreateAt(uint32_t style, int x, int y, int width, int height, CWnd* parent, int id) {
    return Create(parent, id, CRect::FromSize(x, y, width, height), style);
}

bool CMAudMapper::CreateFromItem(int id, CWnd* parent) {
    const auto rect = RemovePlaceholder(parent, id);
    return rect && Create(parent, id, *rect, Style::TabChild);
}

void CMAudMapper::SetChannels(int sources, int targets, std::span<const int> routing) {
    m_sourceCount = std::max(sources, 0);
    m_routing.assign(std::max(targets, 0), kUnrouted);
    const int given = routing.empty() ? targets : std::min(targets, static_cast<int>(routing.size()));
    for (int target = 0; target < given; ++target)
        if (const int source = routing.empty() ? target : routing[target]; source < m_sourceCount)
            m_routing[target] = source;
    m_dragSource = -1;
    Invalidate();
}

int CMAudMapper::GetRouting(std::span<int> routing) const {
    std::ranges::fill(routing, kUnrouted);
    std::copy_n(m_routing.begin(), std::min(routing.size(), m_routing.size()), routing.begin());
    return GetTargetCount();
}

void CMAudMapper::SetRoute(int source, int target) {
    if (target < 0 || target >= GetTargetCount())
        return;
    m_routing[target] = source;
    Invalidate();
}

bool CMAudMapper::IsRouted(int target) const {
    return m_routing[target] >= 0 && m_routing[target] < m_sourceCount;
}

CRect CMAudMapper::GetSourceBox(int source) const {
    const int rows = std::max({m_sourceCount, GetTargetCount(), 1});
    const double height = static_cast<double>(GetClientRect().Height() - kRowGap * (rows - 1)) / rows;
    return CRect::FromSize(0, static_cast<int>(source * (height + kRowGap) + 0.5), kBoxWidth, static_cast<int>(height));
}

CRect CMAudMapper::GetTargetBox(int target) const {
    return GetSourceBox(target).Translated(GetClientRect().right - kBoxWidth, 0);
}

CPoint CMAudMapper::GetSourceAnchor(int source) const {
    const CRect box = GetSourceBox(source);
    return {box.right - 1, box.CenterPoint().y};
}

CRect CMAudMapper::GetSourceHandle(int source) const {
    const CRect box = GetSourceBox(source);
    return CRect::FromSize(box.right - 6, box.top + (box.Height() - 6) / 2, 5, 6);
}

CRect CMAudMapper::GetTargetHandle(int target) const {
    const CRect box = GetTargetBox(target);
    return CRect::FromSize(box.left + 1, box.top + (box.Height() - 8) / 2, 7, 8);
}

void CMAudMapper::OnPaint(CDC& dc) {
    dc.FillSolidRect(GetClientRect(), m_backColor);
    dc.SetPen({kRouteColor, kLineWidth});
    for (int target = 0; target < GetTargetCount(); ++target) {
        const CRect box = GetTargetBox(target);
        if (IsRouted(target))
            dc.Polyline({GetSourceAnchor(m_routing[target]), {box.left, box.CenterPoint().y}});
    }
    for (int source = 0; source < m_sourceCount; ++source)
        DrawBox(dc, GetSourceBox(source), source, false);
    for (int target = 0; target < GetTargetCount(); ++target) {
        DrawBox(dc, GetTargetBox(target), target, true);
        if (IsRouted(target)) {
            dc.FillSolidRect(GetTargetHandle(target), kRouteColor);
            dc.FillSolidRect(GetSourceHandle(m_routing[target]), kRouteColor);
        }
    }
    if (m_dragSource >= 0) {
        dc.SetDrawMode(DrawMode::Xor);
        dc.SetPen({0xFFFFFF, kLineWidth});
        dc.Polyline({GetSourceAnchor(m_dragSource), m_dragEnd});
    }
}

void CMAudMapper::DrawBox(CDC& dc, const CRect& box, int index, bool alignRight) const {
    dc.FillSolidRect(box, m_boxFrameColor);
    dc.FillSolidRect(box.Deflated(2, 2), m_boxFaceColor);
    dc.DrawText(QString::number(index + 1), box.Deflated(2, 1, 3, 0),
                TextFormat::SingleLine | (alignRight ? TextFormat::Right : TextFormat::Left));
}

std::vector<int> CMAudMapper::GetRoutesAt(CPoint point) const {
    std::vector<int> targets;
    for (int target = 0; target < GetTargetCount(); ++target)
        if (IsRouted(target) &&
            (GetTargetHandle(target).Contains(point) || GetSourceHandle(m_routing[target]).Contains(point)))
            targets.push_back(target);
    return targets;
}

void CMAudMapper::OnLButtonDown(uint32_t, CPoint point) {
    SetFocus();
    if (const std::vector<int> targets = GetRoutesAt(point); !targets.empty()) {
        for (const int target : targets)
            m_routing[target] = kUnrouted;
        RoutingChanged();
        return;
    }
    for (int source = 0; source < m_sourceCount; ++source) {
        if (GetSourceBox(source).Contains(point)) {
            SetCapture();
            m_dragSource = source;
            m_dragEnd = GetSourceAnchor(source);
        }
    }
}

void CMAudMapper::OnMouseMove(uint32_t, CPoint point) {
    if (m_dragSource >= 0) {
        m_dragEnd = point;
        Invalidate();
    } else if (!GetRoutesAt(point).empty()) {
        SetCursor(Cursor::Hand);
    }
}

void CMAudMapper::OnLButtonUp(uint32_t, CPoint point) {
    const int source = std::exchange(m_dragSource, -1);
    if (HasCapture())
        ReleaseCapture();
    if (source < 0)
        return;
    Invalidate();
    for (int target = 0; target < GetTargetCount(); ++target) {
        if (GetTargetBox(target).Contains(point)) {
            m_routing[target] = source;
            RoutingChanged();
            return;
        }
    }
}

void CMAudMapper::OnCaptureLost() {
    m_dragSource = -1;
    Invalidate();
}

void CMAudMapper::RoutingChanged() {
    Invalidate();
    NotifyHeader record;
    SendNotify(record, kRoutingChanged);
}
