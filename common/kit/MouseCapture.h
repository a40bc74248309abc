#pragma once

#include "platform/window/Wnd.h"

// The capture of a control for the length of a press, handed back afterwards to the window that had it, which may be
// a drop-down list that the control lies in.
class CMouseCapture {
public:
    void Take(CWnd& control) {
        if (!control.HasCapture())
            m_previous = control.SetCapture();
    }

    void HandBack(const CWnd& control) {
        const CWndHandle previous = std::exchange(m_previous, {});
        if (!control.HasCapture())
            return;
        CWnd::ReleaseCapture();
        if (previous && previous->IsWindowVisible())
            previous->SetCapture();
    }

private:
    CWndHandle m_previous;
};
