#pragma once

#include "platform/window/Wnd.h"

// The base of the stock controls whose inside is the toolkit's. Input reaches the inside only through these handlers,
// so a derived class filters it by overriding one and calling the base, or not.
class CHostedWnd : public CWnd {
public:
    void SetFont(const CFont& font) override;

protected:
    // Ends OnCreate, once the inside has been made.
    void FinishHosting();
    // Whether the inside acts on the key itself, and not on the character that follows.
    virtual bool IsCommandKey(int key) const;
    virtual ControlColors GetColors();

    void OnPaint(CDC& dc) override;
    void OnEnable(bool enabled) override;
    void OnMouseMove(uint32_t keys, CPoint point) override;
    void OnLButtonDown(uint32_t keys, CPoint point) override;
    void OnLButtonUp(uint32_t keys, CPoint point) override;
    void OnLButtonDblClk(uint32_t keys, CPoint point) override;
    void OnRButtonUp(uint32_t keys, CPoint point) override;
    bool OnMouseWheel(uint32_t keys, int delta, CPoint point) override;
    void OnKeyDown(int key, bool repeat) override;
    void OnChar(QChar character) override;

private:
    QChar m_highSurrogate;
};
