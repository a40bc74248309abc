#pragma once

#include "common/kit/Theme.h"
#include "platform/window/Wnd.h"

#include <array>

enum class LabelColor {
    BackStart,
    BackEnd,
    Text,
    DisabledBack,
    DisabledText,
    Border,
    ProgressStart,
    ProgressEnd,
    Count
};

// The kit's label: a text over a gradient and a progress bar, aligned by its StaticStyle. Style::Border gives it a
// line in its own border colour.
class CMkStatic : public CWnd, private CWndFrame {
public:
    static constexpr int kFullProgress = 100000;

    CMkStatic();
    ~CMkStatic() override;
    QString GetClassName() const override { return "CMkStatic"; }
    void SetWindowText(const QString& text) override;

    void SetColor(LabelColor role, ColorRef color);
    ColorRef GetColor(LabelColor role) const { return m_colors.at(size_t(role)); }
    void SetGradient(ColorRef start, ColorRef end, uint8_t mode);
    void SetProgressGradient(ColorRef start, ColorRef end, uint8_t mode);
    // The ends may come in either order.
    void SetProgress(int64_t position, int64_t firstEnd, int64_t secondEnd);
    int GetProgress() const { return m_progress; }
    void SetMargins(int left, int right);

protected:
    virtual void DrawBorder(CDC& dc, const CRect& rect);
    virtual void DrawBackground(CDC& dc, const CRect& rect);
    virtual void DrawLabelText(CDC& dc, const CRect& rect);
    void OnPaint(CDC& dc) override;

private:
    int GetFrameWidth() const override;
    void PaintFrame(CDC& dc, const CRect& windowRect) override;
    void OnMessage(Event) override {}
    CRect GetTextRect() const;

    std::array<ColorRef, size_t(LabelColor::Count)> m_colors;
    uint8_t m_backMode = g_Theme.ThemeLabelGradientMode;
    uint8_t m_progressMode = GradientMode::Vertical;
    int m_progress = 0;
    int m_leftMargin = g_Theme.ThemeLabelMargin;
    int m_rightMargin = g_Theme.ThemeLabelMargin;
};

// The object belongs to its window; null when the creation fails.
CMkStatic* CreateMkStatic(const QString& text, uint32_t style, int x, int y, int width, int height, CWnd* parent,
                          int id = kIdNone);
CMkStatic* CreateMkStaticEx(uint32_t exStyle, const QString& text, uint32_t style, int x, int y, int width, int height,
                            CWnd* parent, int id = kIdNone);
// Puts a label with the same id, place, text and styles where a child was. Null when there is no such child.
CMkStatic* ReplaceWithMkStatic(int id, CWnd* parent);

// These take what GetDlgItem gives, and do nothing unless it is a CMkStatic.
void SetMkStaticColor(CWnd* label, LabelColor role, ColorRef color);
void SetMkStaticGradient(CWnd* label, ColorRef start, ColorRef end, uint8_t mode);
void SetMkStaticBkColor(CWnd* label, ColorRef color);
void SetMkStaticTextColor(CWnd* label, ColorRef color);
void SetMkStaticBorderColor(CWnd* label, ColorRef color);
void SetMkStaticProgressGradient(CWnd* label, ColorRef start, ColorRef end, uint8_t mode);
void SetMkStaticProgress(CWnd* label, int64_t position, int64_t firstEnd, int64_t secondEnd);
