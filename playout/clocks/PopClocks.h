#pragma once

#include <functional>

#include "common/kit/WDlgClass.h"

// The small floating windows whose digits fill them: the time of day, and one running time of the programme each.
// Both are tool windows of the main window, which creates them once and opens and closes them through its list.

// Common to both: the digits font, fitted to the window, and a close that the owner hears of.
class CPopDigitsWnd : public CWDlgClass {
public:
    // Told before the window goes, so that the owner can remember that it was closed and where it stood.
    void SetClosingObserver(std::function<void(const CPopDigitsWnd&)> observer) { m_closing = std::move(observer); }
    // The height of the digits font for a client area, fitted to the widest text the window shows.
    static int FitDigits(CSize client, const QString& widest);
    static CFont DigitsFont(int height);

protected:
    explicit CPopDigitsWnd(QString widest);

    void DrawDigits(CDC& dc, const QString& text, ColorRef color) const;
    void OnSize(int width, int height) override;
    void OnClose() override;
    void OnEraseBkgnd(CDC&) override {}

private:
    const QString m_widest;
    int m_digitsHeight = 1;
    std::function<void(const CPopDigitsWnd&)> m_closing;
};

// The time of day, "Clock".
class CPopClockWnd final : public CPopDigitsWnd {
public:
    CPopClockWnd();
    ~CPopClockWnd() override { DestroyWindow(); }

private:
    enum TimerId { kSecondTimer = 1 };

    void OnInitDialog() override;
    void OnTimer(int id) override;
    void OnPaint(CDC& dc) override;
};

// One running time in milliseconds: the position when it counts up, else what is left to the end.
class CPopCountdownWnd final : public CPopDigitsWnd {
public:
    CPopCountdownWnd(QString caption, bool elapsed);
    ~CPopCountdownWnd() override { DestroyWindow(); }

    // Negative values count as 0. Redraws only on a change.
    void SetValue(int64_t position, int64_t end);
    // Shows "--:--:--" until the next value.
    void ClearValue();
    // What the window shows now.
    QString GetText() const;
    // A small text at the top right; none by default.
    void SetLabel(const QString& label);

    ColorRef m_digitsBackColor = 0x000000;
    ColorRef m_digitsTextColor = 0xFFFFFF;

private:
    void OnInitDialog() override;
    void OnPaint(CDC& dc) override;

    const QString m_caption;
    const bool m_elapsed;
    bool m_hasValue = false;
    int64_t m_position = 0;
    int64_t m_end = 0;
    QString m_label;
};
