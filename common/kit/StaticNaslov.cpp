#include "common/kit/StaticNaslov.h"

void CMStaticNaslov::OnPaint(CDC& dc) {
    const uint32_t alignment = GetStyle() & (StaticStyle::Center | StaticStyle::Right);
    static_assert(StaticStyle::Center == TextFormat::Center && StaticStyle::Right == TextFormat::Right);
    dc.FillSolidRect(GetClientRect(), m_backColor);
    dc.SetTextColor(m_textColor);
    dc.DrawText(GetWindowText() + ' ', GetClientRect().Deflated(2, 0, 0, 0), TextFormat::Line | alignment);
}

CMStaticNaslov* CreateHeadingStatic(const QString& text, uint32_t style, int x, int y, int width, int height,
                                    CWnd* parent, int id) {
    return CreateOwnedChild<CMStaticNaslov>(text, style, x, y, width, height, parent, id);
}
