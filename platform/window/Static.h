#pragma once

#include "platform/window/Wnd.h"

// The stock label: a text, an icon or an etched line, by its StaticStyle, in the colours that its parent gives it.
class CStatic : public CWnd {
public:
    bool Create(const QString& text, uint32_t style, const CRect& rect, CWnd* parent, int id = kIdNone);
    QString GetClassName() const override { return "Static"; }
    void SetWindowText(const QString& text) override;
    // Shown in place of the text, reduced to fit if need be.
    void SetPicture(const CBitmap& picture);

protected:
    void OnEraseBkgnd(CDC& dc) override;
    void OnPaint(CDC& dc) override;
    void OnLButtonDown(uint32_t keys, CPoint point) override;
    bool IsMouseTransparent() const override { return !(GetStyle() & StaticStyle::Notify); }
    ControlColors GetColors();

private:
    void PaintPicture(CDC& dc) const;
    uint32_t GetTextFormat() const;

    CBitmap m_picture;
};
