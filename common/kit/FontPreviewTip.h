#pragma once

#include "platform/window/Wnd.h"

// A small window over the desktop that shows a font's name in that font. Its owner moves and hides it.
class CMFontPreviewTip : public CWnd {
public:
    bool Create();
    QString GetClassName() const override { return "CMFontPreviewTip"; }
    // At a screen point. False, and nothing happens, when that name is showing already.
    bool ShowText(int x, int y, const QString& text);

protected:
    void OnPaint(CDC& dc) override;
};
