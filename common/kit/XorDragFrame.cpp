#include "common/kit/XorDragFrame.h"

void CXorDragFrame::Start(CWnd* window, CPoint corner) {
    End();
    m_window = window;
    m_rect = CRect::FromSize(corner, {});
}

void CXorDragFrame::MoveCorner(CPoint corner) {
    MoveTo({m_rect.left, m_rect.top, corner.x, corner.y});
}

void CXorDragFrame::MoveTo(const CRect& rect) {
    Toggle();
    m_rect = rect;
    Toggle();
}

void CXorDragFrame::End() {
    Toggle();
    m_window = {};
}

CRect CXorDragFrame::GetRect() const {
    return m_rect.Normalized();
}

void CXorDragFrame::Toggle() const {
    if (!m_window)
        return;
    // Painting that came later would wipe the frame, and taking it away would then draw it.
    m_window->UpdateWindow();
    CClientDC dc(m_window.Get());
    dc.SetPen({0xFFFFFF, 2});
    dc.SetBrush(CBrush::None());
    dc.SetDrawMode(DrawMode::Xor);
    dc.Rectangle(m_rect);
}
