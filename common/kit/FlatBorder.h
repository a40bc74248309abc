#pragma once

#include "common/kit/Theme.h"
#include "platform/window/Wnd.h"

// The flat border of lists, trees and panels, which darkens while its host is focused or under the mouse.
// A member or a second base of its host: `CMyList() : CMFlatBorder(this) {}`. The host forwards nothing to it.
class CMFlatBorder : public CWndFrame {
public:
    struct Colors {
        ColorRef outerTopLeft = g_Theme.ThemeShadow;
        ColorRef outerBottomRight = g_Theme.ThemeHighlight;
        ColorRef activeTopLeft = g_Theme.ThemeDarkShadow;
        ColorRef normalTopLeft = g_Theme.ThemeHighlight;
        ColorRef disabledTopLeft = g_Theme.ThemeFace;
        ColorRef activeBottomRight = g_Theme.ThemeLight;
        ColorRef normalBottomRight = g_Theme.ThemeLight;
        ColorRef disabledBottomRight = g_Theme.ThemeFace;
    };

    explicit CMFlatBorder(CWnd* host, int width = 2);
    ~CMFlatBorder() override;

    // 0 draws nothing but still tracks the mouse.
    void SetBorderWidth(int width);
    void SetBorderColors(const Colors& colors);

    int GetFrameWidth() const override { return m_borderWidth; }
    void PaintFrame(CDC& dc, const CRect& windowRect) override;
    void OnMessage(Event event) override;

protected:
    virtual void OnHoverEnded() {}

private:
    CWnd* m_host;
    int m_borderWidth;
    Colors m_borderColors;
};
