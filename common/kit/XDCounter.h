#pragma once

#include "platform/window/Wnd.h"

#include <optional>

// One running time in large digits, with frames, days and a progress bar. The operator chooses its mode from a menu
// on the right button, after which the parent gets CommandCode::Clicked; the owner feeds it the times of that mode.
class CXDCounter : public CWnd {
public:
    enum Mode { kNoMode = -1, kClipElapsed, kClipRemain, kBlockElapsed, kBlockRemain };

    // What the counter reads.
    struct Reading {
        QString digits;
        QString frames;
        QString days;
    };

    bool CreateUnsized(CWnd* parent, int id);
    QString GetClassName() const override { return "CXDCounter"; }

    // Takes a Mode as a settings file holds it; any other number is ignored.
    void SetMode(int mode);
    Mode GetMode() const { return m_mode; }
    bool ShowsBlock() const { return m_mode == kBlockElapsed || m_mode == kBlockRemain; }
    // In milliseconds; negative times count as 0.
    void SetPosition(int64_t position, int64_t end);
    void SetFrameRate(int numerator, int denominator);
    Reading GetReading() const;

    ColorRef m_backColor = 0;
    ColorRef m_panelTopColor = 0x808080;
    ColorRef m_panelBottomColor = 0;
    ColorRef m_textColor = 0x00FFFF;
    ColorRef m_barColor = 0x00FFFF;
    Insets m_margins = {4, 4, 4, 4};
    int m_barGap = 4;

protected:
    void OnPaint(CDC& dc) override;
    void OnRButtonDown(uint32_t keys, CPoint point) override;
    void OnRButtonUp(uint32_t, CPoint) override {}

private:
    // Where the counter paints, in client coordinates.
    struct Areas {
        CRect panel;
        CRect texts;
        // What the frames' digits may cover.
        CRect frames;
        CRect bar;
    };

    Areas GetAreas() const;
    // The played part of the bar, in pixels.
    int BarWidth(const CRect& bar) const;
    int64_t GetShownTime() const;
    // What the texts are made of: two times with the same parts read the same, so that a tick that only turns the
    // frames over makes no new text of the digits.
    struct Parts {
        bool negative = false;
        int64_t seconds = 0;
        int64_t frames = 0;
    };
    Parts GetParts() const;
    void DrawTexts(CDC& dc, const CRect& area) const;

    Mode m_mode = kNoMode;
    int64_t m_position = 0;
    int64_t m_end = 0;
    int m_rateNumerator = 25;
    int m_rateDenominator = 1;
    // The last reading and what it was made of.
    mutable Reading m_reading;
    mutable std::optional<Parts> m_readingParts;
};
