#include "common/kit/FlatBorder.h"

#include "common/kit/Drawing.h"

CMFlatBorder::CMFlatBorder(CWnd* host, int width) : m_host(host), m_borderWidth(width) {
    m_host->SetFrame(this);
}

CMFlatBorder::~CMFlatBorder() {
    m_host->SetFrame(nullptr);
}

void CMFlatBorder::SetBorderWidth(int width) {
    m_borderWidth = width;
    m_host->SetFrame(this);
}

void CMFlatBorder::SetBorderColors(const Colors& colors) {
    m_borderColors = colors;
    m_host->Invalidate();
}

void CMFlatBorder::PaintFrame(CDC& dc, const CRect& windowRect) {
    const Colors& colors = m_borderColors;
    const CWnd* focus = CWnd::GetFocus();
    std::pair inner{colors.normalTopLeft, colors.normalBottomRight};
    if (m_host->IsMouseOver() || focus == m_host || (m_host->IsChild(focus) && focus->GetParent() == m_host))
        inner = {colors.activeTopLeft, colors.activeBottomRight};
    else if (!m_host->IsWindowEnabled())
        inner = {colors.disabledTopLeft, colors.disabledBottomRight};
    DrawFrameRings(dc, windowRect, m_borderWidth, colors.outerTopLeft, colors.outerBottomRight, inner.first,
                   inner.second);
}

void CMFlatBorder::OnMessage(Event event) {
    if (event == Event::MouseLeft)
        OnHoverEnded();
}
