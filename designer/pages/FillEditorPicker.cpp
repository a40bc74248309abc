// The fill editor's colour square, its three bars and the swatch column.

#include "designer/pages/FillEditor.h"

namespace {

constexpr int kBarWidth = 8;
constexpr int kSquareLeft = kBarWidth + 2;
constexpr int kFull = 255;
constexpr int kLevels = 256;
constexpr uint32_t kOpaqueBlack = 0xFF000000;
constexpr ColorRef kWhite = 0xFFFFFF;

CRect GetDot(CPoint center, int diameter) {
    return CRect::FromSize(center.x - diameter / 2, center.y - diameter / 2, diameter, diameter);
}

ColorRef GetReadableColor(ColorRef back) {
    const int brightness = (3 * RedOf(back) + 6 * GreenOf(back) + BlueOf(back)) / 10;
    return brightness > kFull / 2 ? 0 : kWhite;
}

} // namespace

int CFillEditor::GetSquareSize() const {
    return std::max(GetClientRect().Height() - kBarWidth - 1, 1);
}

CRect CFillEditor::GetPickerRect(Picker picker) const {
    const int size = GetSquareSize();
    switch (picker) {
    case Picker::LeftBar:
        return CRect::FromSize(1, 0, kBarWidth, size);
    case Picker::BottomBar:
        return CRect::FromSize(kSquareLeft, size + 1, size, kBarWidth);
    case Picker::RightBar:
        return CRect::FromSize(kSquareLeft + size + 1, 0, kBarWidth, size);
    default:
        return CRect::FromSize(kSquareLeft, 0, size, size);
    }
}

CRect CFillEditor::GetSwatchRect() const {
    const int left = GetPickerRect(Picker::RightBar).right + 1;
    return {left, 57, left + 40, GetClientRect().Height()};
}

void CFillEditor::OnPaint(CDC& dc) {
    DrawSquare(dc);
    DrawBar(dc, Picker::LeftBar, GetChannelUp());
    DrawBar(dc, Picker::BottomBar, GetChannelAcross());
    DrawBar(dc, Picker::RightBar, m_plane);
    DrawSwatch(dc);
}

void CFillEditor::DrawSquare(CDC& dc) {
    const int size = GetSquareSize();
    CBitmap colors(size, size);
    auto pixel = colors.EditPixels().begin();
    for (int up = size - 1; up >= 0; --up) {
        const uint32_t row = WithChannel(EditedColor() | kOpaqueBlack, GetChannelUp(), up * kFull / size);
        for (int across = 0; across < size; ++across)
            *pixel++ = WithChannel(row, GetChannelAcross(), across * kFull / size);
    }
    const CRect square = GetPickerRect(Picker::Square);
    dc.DrawBitmap(square.left, square.top, colors);

    const CSavedDC saved(dc);
    const CPoint marker{square.left + size * GetChannel(GetChannelAcross()) / kLevels,
                        square.bottom - size * GetChannel(GetChannelUp()) / kLevels - 1};
    dc.IntersectClipRect(square);
    dc.SetBrush(CBrush::None());
    dc.Ellipse(GetDot(marker, 7));
    dc.SetPen({.color = kWhite});
    dc.Ellipse(GetDot(marker, 9));
}

void CFillEditor::DrawBar(CDC& dc, Picker bar, Channel channel) {
    const CRect rect = GetPickerRect(bar);
    const bool horizontal = bar == Picker::BottomBar;
    const ColorRef full = ArgbToColorRef(WithChannel(0, channel, kFull));
    dc.FillGradient(rect, horizontal ? 0 : full, horizontal ? full : 0, horizontal);
    if (bar != m_dragged)
        return;
    const int along = GetSquareSize() * GetChannel(channel) / kLevels;
    const CRect marker = horizontal ? CRect::FromSize(rect.left + along, rect.top, 1, kBarWidth)
                                    : CRect::FromSize(rect.left, rect.bottom - along - 1, kBarWidth, 1);
    dc.FillSolidRect(marker, kWhite);
}

void CFillEditor::DrawSwatch(CDC& dc) const {
    constexpr const char* kLabels[] = {"TOP", "SOLID", "BOTT"};
    const CRect inside = GetSwatchRect().Deflated(1, 1);
    const ColorRef top = ArgbToColorRef(m_fill.colorA);
    const ColorRef bottom = m_swatch == Swatch::Solid ? top : ArgbToColorRef(m_fill.colorB);
    dc.Draw3dRect(GetSwatchRect(), g_Theme.ThemeShadow, g_Theme.ThemeHighlight);
    dc.FillGradient(inside, top, bottom, false);

    const int third = inside.Height() / 3;
    dc.SetFont(CFont::Small());
    dc.SetTextColor(GetReadableColor(m_swatch == Swatch::Top ? top : bottom));
    dc.DrawText(kLabels[int(m_swatch)],
                CRect::FromSize(inside.left, inside.top + int(m_swatch) * third, inside.Width(), third),
                TextFormat::Line | TextFormat::Center);
}

void CFillEditor::OnLButtonDown(uint32_t, CPoint point) {
    if (const CRect swatch = GetSwatchRect().Deflated(1, 1); swatch.Contains(point))
        return SelectSwatch(Swatch((point.y - swatch.top) * 3 / swatch.Height()));
    for (const Picker picker : {Picker::Square, Picker::LeftBar, Picker::BottomBar, Picker::RightBar}) {
        if (GetPickerRect(picker).Contains(point)) {
            m_dragged = picker;
            SetCapture();
            DragTo(point);
        }
    }
}

void CFillEditor::SelectSwatch(Swatch swatch) {
    if (std::exchange(m_swatch, swatch) == swatch)
        return;
    m_fill.kind = swatch == Swatch::Solid ? GfxFillKind::Solid : GfxFillKind::Gradient;
    ShowColor();
    ReportChange();
}

void CFillEditor::OnMouseMove(uint32_t, CPoint point) {
    if (m_dragged)
        DragTo(point);
}

void CFillEditor::DragTo(CPoint point) {
    const CRect rect = GetPickerRect(*m_dragged);
    const int across = (std::clamp(point.x, rect.left, rect.right) - rect.left) * kFull / GetSquareSize();
    const int up = (rect.bottom - std::clamp(point.y, rect.top, rect.bottom)) * kFull / GetSquareSize();
    if (m_dragged == Picker::Square || m_dragged == Picker::BottomBar)
        SetChannel(GetChannelAcross(), across);
    if (m_dragged == Picker::Square || m_dragged == Picker::LeftBar)
        SetChannel(GetChannelUp(), up);
    if (m_dragged == Picker::RightBar)
        SetChannel(m_plane, up);
    if (m_dragged == Picker::Square)
        SetCursor(Cursor::Cross);
    ShowColor();
}

void CFillEditor::EndDrag() {
    if (!std::exchange(m_dragged, std::nullopt))
        return;
    if (HasCapture())
        ReleaseCapture();
    Invalidate();
    ReportChange();
}
