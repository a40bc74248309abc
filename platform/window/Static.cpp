#include "platform/window/Static.h"

#include "platform/window/Desktop.h"

bool CStatic::Create(const QString& text, uint32_t style, const CRect& rect, CWnd* parent, int id) {
    return CreateWnd(text, style | Style::Child, rect, parent, id);
}

void CStatic::SetWindowText(const QString& text) {
    if (text == GetWindowText())
        return;
    CWnd::SetWindowText(text);
    Invalidate();
}

void CStatic::SetPicture(const CBitmap& picture) {
    m_picture = picture;
    Invalidate();
}

ControlColors CStatic::GetColors() {
    ControlColors colors{ControlColors::Kind::Static, SysColor::WindowText, kNoColor};
    if (CWnd* parent = GetParent())
        parent->OnCtlColor(*this, colors);
    if (IsColor(GetBackgroundColor()))
        colors.back = GetBackgroundColor();
    return colors;
}

void CStatic::OnEraseBkgnd(CDC& dc) {
    const ColorRef back = GetColors().back;
    if (IsColor(back))
        dc.FillSolidRect(GetClientRect(), back);
    else
        dc.DrawParentBackground();
}

void CStatic::OnPaint(CDC& dc) {
    CRect rect = GetClientRect();
    const uint32_t type = GetStyle() & StaticStyle::TypeMask;
    if (type == StaticStyle::EtchedLine) {
        dc.Draw3dRect({0, 0, rect.right, 2}, SysColor::DarkShadow3D, SysColor::Light3D);
    } else if (type == StaticStyle::EtchedFrame) {
        dc.FrameRect(rect.Deflated(1, 1, 0, 0), SysColor::Light3D);
        dc.FrameRect(rect.Deflated(0, 0, 1, 1), SysColor::DarkShadow3D);
    } else if (!m_picture.IsNull()) {
        PaintPicture(dc);
    } else {
        if (GetStyle() & StaticStyle::Sunken) {
            dc.Draw3dRect(rect, SysColor::DarkShadow3D, SysColor::ButtonHighlight);
            rect.Deflate(2, 1);
        }
        dc.SetTextColor(IsWindowEnabled() ? GetColors().text : SysColor::GrayText);
        dc.DrawText(GetWindowText(), rect, GetTextFormat());
    }
}

void CStatic::PaintPicture(CDC& dc) const {
    const CRect area = GetClientRect();
    const double scale =
        std::min({1.0, double(area.Width()) / m_picture.GetWidth(), double(area.Height()) / m_picture.GetHeight()});
    const CSize size{int(std::lround(m_picture.GetWidth() * scale)), int(std::lround(m_picture.GetHeight() * scale))};
    dc.StretchBitmap(CRect::FromSize({(area.Width() - size.cx) / 2, (area.Height() - size.cy) / 2}, size), m_picture);
}

uint32_t CStatic::GetTextFormat() const {
    const uint32_t style = GetStyle();
    const uint32_t type = style & StaticStyle::TypeMask;
    uint32_t format = type == StaticStyle::Center  ? TextFormat::Center
                      : type == StaticStyle::Right ? TextFormat::Right
                                                   : 0;
    format |= style & StaticStyle::NoPrefix ? TextFormat::NoPrefix : 0;
    format |= style & StaticStyle::VCenter ? TextFormat::SingleLine | TextFormat::VCenter : 0;

    const uint32_t ellipsis = style & StaticStyle::WordEllipsis;
    if (ellipsis != 0)
        return format | (ellipsis == StaticStyle::PathEllipsis ? TextFormat::PathEllipsis : TextFormat::EndEllipsis);
    // In a label that is one line high, wrapping would lose a whole word for want of a pixel.
    const bool hasRoomToWrap = GetClientRect().Height() >= 2 * GetFontMetrics(GetFont()).height - 2;
    return format | TextFormat::ExpandTabs |
           (type != StaticStyle::LeftNoWrap && hasRoomToWrap ? TextFormat::WordBreak : 0);
}

void CStatic::OnLButtonDown(uint32_t, CPoint) {
    NotifyParent(CommandCode::Clicked);
}
