#pragma once

#include "platform/window/Wnd.h"

// A marker has moved or become the active one.
struct XMTrimmerNotify : NotifyHeader {
    enum Code { kChanged = 256 };

    int in = 0;
    int out = 0;
    int value = 0; // of that marker
};

// Picks the in and out frames of a clip, with the mouse, the wheel or the keys, and shows them as time codes.
class CXMTrimmer : public CWnd {
public:
    enum class Marker { None, In, Out, Position };

    bool Create(CWnd* parent, int id, const CRect& rect = {0, 0, 1, 1});
    bool CreateFromItem(int id, CWnd* parent);
    QString GetClassName() const override { return "CXMTrimmer"; }

    // `total` is the last frame. An out frame of 0 or beyond it becomes the last frame.
    void SetRange(int total, int in, int out);
    void ResetInOut() { SetInOut(0, m_total); }
    void SetInOut(int in, int out);
    void SetIn(int in) { SetInOut(in, m_out); }
    void SetOut(int out) { SetInOut(m_in, out); }
    // Shows the position marker. Anything outside the clip means its last frame.
    void SetPosition(int position);
    // Ignored unless both are positive.
    void SetFrameRate(int numerator, int denominator);

    int GetIn() const { return m_in; }
    int GetOut() const { return m_out; }
    std::pair<int, int> GetInOut() const { return {m_in, m_out}; }
    std::pair<int, int> GetFrameRate() const { return {m_rateNumerator, m_rateDenominator}; }
    int GetActiveValue() const;
    QString FormatTimeCode(int64_t frames) const;

    // These act as the user does, and notify the parent.
    void SetActiveMarker(Marker marker);
    void SetActiveValue(int64_t value);
    void StepActive(int64_t delta) { SetActiveValue(GetActiveValue() + delta); }

    uint32_t OnGetDlgCode() const override { return DlgCode::WantAllKeys | DlgCode::WantArrows; }

protected:
    void OnPaint(CDC& dc) override;
    void OnLButtonDown(uint32_t keys, CPoint point) override;
    void OnMouseMove(uint32_t keys, CPoint point) override;
    void OnLButtonUp(uint32_t keys, CPoint point) override;
    void OnCaptureLost() override { m_dragging = false; }
    bool OnMouseWheel(uint32_t keys, int delta, CPoint point) override;
    void OnKeyDown(int key, bool repeat) override;
    void OnSetFocus(CWnd*) override { Invalidate(); }
    void OnKillFocus(CWnd*) override { Invalidate(); }

private:
    int GetTrackLength() const;
    int GetPixel(int frame) const;
    CRect GetMarkerRect(Marker marker) const;
    Marker HitTest(CPoint point) const;
    int64_t GetSecondOf(int64_t frame) const;
    int64_t GetFirstFrameOf(int64_t second) const;
    void Notify();
    void DrawMarker(CDC& dc, Marker marker) const;
    void DrawReadOut(CDC& dc) const;

    int m_in = 0;
    int m_out = 0;
    int m_position = -1; // none
    int m_total = 0;
    int m_rateNumerator = 25;
    int m_rateDenominator = 1;
    Marker m_active = Marker::None;
    bool m_dragging = false;
};
