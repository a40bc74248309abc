#include "designer/base/AngleChooser.h"

#include "designer/base/DesignerTheme.h"

#include <cmath>

namespace {

constexpr int kDotCount = 8;
constexpr int kDotRadius = 5;
constexpr int kMargin = 6;
// In single precision, as pages store their angles.
constexpr double kStep = 0.7853982f;

} // namespace

CMAngleChooser::CMAngleChooser() {
    SetBackgroundColor(g_PanelColors.back);
}

bool CMAngleChooser::Create(uint32_t style, int x, int y, int width, int height, CWnd* parent, int id) {
    return CreateWnd({}, style | Style::Child, CRect::FromSize(x, y, width, height), parent, id);
}

void CMAngleChooser::SetAngle(double radians) {
    m_angle = radians;
    Invalidate();
}

CRect CMAngleChooser::GetCircleBox() const {
    const auto [width, height] = GetClientRect().Size();
    const int diameter = std::min(width, height) - 2 * kMargin;
    return CRect::FromSize((width - diameter) / 2, (height - diameter) / 2, diameter, diameter);
}

CRect CMAngleChooser::GetDotRect(int dot) const {
    const CRect box = GetCircleBox();
    const double radius = box.Width() / 2.0;
    const int x = int(std::lround(box.left + radius + std::cos(dot * kStep) * radius));
    const int y = int(std::lround(box.top + radius + std::sin(dot * kStep) * radius));
    return CRect{x, y, x, y}.Inflated(kDotRadius, kDotRadius);
}

std::optional<int> CMAngleChooser::FindDot(CPoint point) const {
    for (int dot = 0; dot < kDotCount; ++dot) {
        if (GetDotRect(dot).Contains(point))
            return dot;
    }
    return std::nullopt;
}

void CMAngleChooser::OnPaint(CDC& dc) {
    // Disabled, it is drawn in greys on the panel's colour, so that a click that does nothing is not a surprise.
    const bool enabled = IsWindowEnabled();
    dc.SetPen({.color = enabled ? Rgb(0, 0, 0) : Rgb(144, 144, 144)});
    dc.SetBrush(CBrush::None());
    dc.Ellipse(GetCircleBox());
    const double marked = std::clamp(std::ceil(m_angle / kStep - 0.5), 0.0, kDotCount - 1.0);
    const ColorRef markedColor = enabled ? Rgb(0, 0, 0) : Rgb(144, 144, 144);
    const ColorRef otherColor = enabled ? Rgb(255, 255, 255) : g_PanelColors.back;
    for (int dot = 0; dot < kDotCount; ++dot) {
        dc.SetBrush({.color = dot == marked ? markedColor : otherColor});
        dc.Ellipse(GetDotRect(dot));
    }
}

void CMAngleChooser::OnMouseMove(uint32_t, CPoint point) {
    SetCursor(FindDot(point) ? Cursor::Cross : Cursor::Arrow);
}

void CMAngleChooser::OnLButtonDown(uint32_t, CPoint point) {
    const std::optional<int> dot = FindDot(point);
    // The angle may have come back from a page in single precision.
    if (!dot || float(*dot * kStep) == float(m_angle))
        return;
    SetAngle(*dot * kStep);
    NotifyParent(CommandCode::Clicked);
}
