#pragma once

#include "common/kit/MouseCapture.h"
#include "common/kit/Theme.h"
#include "platform/window/Wnd.h"

namespace ScrollBarStyle {
constexpr uint32_t Horizontal = 0;
constexpr uint32_t Vertical = 1;
} // namespace ScrollBarStyle

struct ScrollState {
    int minimum = 0;
    int maximum = 0;
    int position = 0;
    int trackPosition = 0; // differs from the position only while the thumb is dragged
};

// The kit's scroll bar. It only asks, through the parent's OnVScroll or OnHScroll; the parent sets the position.
class CMScrollBar : public CWnd {
public:
    static constexpr int kThickness = 15;

    bool Create(uint32_t style, const CRect& rect, CWnd* parent, int id);
    QString GetClassName() const override { return "CMScrollBar"; }

    void SetScrollRange(int minimum, int maximum, bool redraw = true);
    // Returns the old position, or 0 and changes nothing when the new one is outside the range.
    int SetPos(int position, bool redraw = true);
    const ScrollState& GetScrollState() const { return m_scroll; }
    CRect GetThumbRect() const { return GetPartRect(Part::Thumb); }

protected:
    void OnPaint(CDC& dc) override;
    void OnMouseMove(uint32_t keys, CPoint point) override;
    void OnMouseLeave() override;
    void OnLButtonDown(uint32_t keys, CPoint point) override;
    void OnLButtonUp(uint32_t keys, CPoint point) override;
    void OnCaptureLost() override { EndPress(); }
    void OnTimer(int id) override;

private:
    enum class Part { None, FirstArrow, SecondArrow, TrackBefore, TrackAfter, Thumb };

    bool IsVertical() const { return GetStyle() & ScrollBarStyle::Vertical; }
    // The track's start and end along the bar.
    std::pair<int, int> GetTrack() const;
    CRect GetPartRect(Part part) const;
    Part HitTest(CPoint point) const;
    void DragThumb(CPoint point);
    void EndPress();
    void Send(Part part);
    void PaintArrow(CDC& dc, Part part) const;
    void PaintThumb(CDC& dc) const;

    ColorRef m_shadow = g_Theme.ThemeShadow;
    ColorRef m_highlight = g_Theme.ThemeHighlight;
    ScrollState m_scroll;
    Part m_hot = Part::None;
    Part m_pressed = Part::None;
    CMouseCapture m_capture;
};
