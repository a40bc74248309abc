#pragma once

#include "platform/window/Wnd.h"

// The rubber frame of a drag, drawn straight on a window's client area and taken away by drawing it again.
class CXorDragFrame {
public:
    // An empty frame at that client point.
    void Start(CWnd* window, CPoint corner);
    void MoveCorner(CPoint corner);
    void MoveTo(const CRect& rect);
    void End();

    bool IsActive() const { return bool(m_window); }
    // With its edges in order.
    CRect GetRect() const;

private:
    void Toggle() const;

    CWndHandle m_window;
    CRect m_rect;
};
