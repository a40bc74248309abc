#pragma once

#include "common/kit/FlatBorder.h"
#include "platform/window/Wnd.h"

// The base of the designer's flat panels and property pages: a child window in the panel colours, with a thin border,
// that lays its children out on every change of size. A panel makes its controls in OnCreate.
class CFPWindow : public CWnd, public CMFlatBorder {
public:
    CFPWindow();

    // What the next creation uses. The window starts hidden unless the style says otherwise.
    uint32_t m_style = Style::Child;
    uint32_t m_exStyle = 0;

    bool Create(CWnd* parent, int id, const CRect& rect);
    bool CreateAt(CWnd* parent, int id, int x, int y, int width, int height);
    bool CreatePage(uint32_t style, int x, int y, int width, int height, CWnd* parent, int id);

    virtual void RecalcLayout() = 0;

    QString GetClassName() const override { return "FPWindow"; }
    void OnCtlColor(CWnd& control, ControlColors& colors) override;

protected:
    void OnSize(int, int) override { RecalcLayout(); }
};
