#include "checker/window/MkProgressBar.h"

#include "common/kit/Drawing.h"

namespace {
constexpr ColorRef kBack = 0x666666;
constexpr ColorRef kBarEdge = 0x400000;
constexpr ColorRef kBarMiddle = 0xFF4040;
} // namespace

void CMkProgressBar::SetRange(int64_t first, int64_t second) {
    std::tie(m_minimum, m_maximum) = std::minmax(first, second);
    SetPos(m_position);
    Invalidate();
}

void CMkProgressBar::SetPos(int64_t position) {
    position = std::clamp(position, m_minimum, m_maximum);
    if (std::exchange(m_position, position) != position)
        Invalidate();
}

void CMkProgressBar::OnPaint(CDC& dc) {
    CRect bar = GetClientRect();
    dc.FillSolidRect(bar, kBack);
    if (m_position == m_minimum)
        return;
    bar.right = int((m_position - m_minimum) * bar.Width() / (m_maximum - m_minimum));
    GradientFillMode(dc, bar, kBarEdge, kBarMiddle, GradientMode::Mirrored);
}
