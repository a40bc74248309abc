#pragma once

#include "platform/window/Static.h"

// A strip that shows a span of time and a position in it, which the mouse sets. Times are milliseconds; the position
// moves in whole steps. Window thread only.
class CTimeRuler : public CWnd {
public:
    // Sent to the parent after the position changed.
    static constexpr int kPositionChanged = 4096;

    CTimeRuler();
    ~CTimeRuler() override { DestroyWindow(); }

    // Without a rectangle 300 x 300 at the parent's corner.
    bool Create(CWnd* parent, int id, const std::optional<CRect>& rect = std::nullopt,
                uint32_t style = Style::VisibleChild);
    void SetRange(int start, int end);
    int GetRangeStart() const { return m_start; }
    int GetRangeEnd() const { return m_end; }
    // Reports a change to the parent.
    void SetPosition(int position);
    int GetPosition() const { return m_position; }
    // The nearest whole step to the time at x, inside the range. Nothing at a width of 1 or less.
    void SetPositionFromX(int x);

    // "01:15.00": minutes, seconds, and the steps within the second.
    QString FormatTime(int time) const;
    // Pixels from the left edge; a ruler of 1 pixel or less has only the left edge.
    int XOfTime(int time) const;
    int TimeOfX(int x) const;

    QString GetClassName() const override { return "DTimelineTAB"; }

protected:
    void OnPaint(CDC& dc) override;
    void OnLButtonDown(uint32_t keys, CPoint point) override;
    void OnMouseMove(uint32_t keys, CPoint point) override;
    void OnLButtonUp(uint32_t keys, CPoint point) override;
    void OnCaptureLost() override { m_label.DestroyWindow(); }

private:
    void Track(int x);
    int GetWidth() const { return GetClientRect().Width(); }

    int m_start = -5000;
    int m_end = 0;
    int m_step = 40;
    int m_position = 0;
    CStatic m_label; // the time under the mouse while the button is down
};

// The fill of the ruler and of the timeline cells beside it.
void FillTimelineBack(CDC& dc, const CRect& rect);
