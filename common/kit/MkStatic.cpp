#include "common/kit/MkStatic.h"

#include "common/kit/Drawing.h"

CMkStatic::CMkStatic()
    : m_colors{g_Theme.ThemeLabelBackStart,     g_Theme.ThemeLabelBackEnd,      g_Theme.ThemeLabelText,
               g_Theme.ThemeLabelBackDisabled,  g_Theme.ThemeLabelTextDisabled, g_Theme.ThemeLabelBorder,
               g_Theme.ThemeLabelProgressStart, g_Theme.ThemeLabelProgressEnd} {
    SetFrame(this);
}

CMkStatic::~CMkStatic() {
    SetFrame(nullptr);
}

void CMkStatic::SetWindowText(const QString& text) {
    if (text != GetWindowText())
        Invalidate();
    CWnd::SetWindowText(text);
}

void CMkStatic::SetColor(LabelColor role, ColorRef color) {
    if (size_t(role) < m_colors.size() && std::exchange(m_colors[size_t(role)], color) != color)
        Invalidate();
}

void CMkStatic::SetGradient(ColorRef start, ColorRef end, uint8_t mode) {
    SetColor(LabelColor::BackStart, start);
    SetColor(LabelColor::BackEnd, end);
    if (std::exchange(m_backMode, mode) != mode)
        Invalidate();
}

void CMkStatic::SetProgressGradient(ColorRef start, ColorRef end, uint8_t mode) {
    SetColor(LabelColor::ProgressStart, start);
    SetColor(LabelColor::ProgressEnd, end);
    if (std::exchange(m_progressMode, mode) != mode)
        Invalidate();
}

void CMkStatic::SetProgress(int64_t position, int64_t firstEnd, int64_t secondEnd) {
    const auto [low, high] = std::minmax(firstEnd, secondEnd);
    // Wide enough for any 64-bit ends.
    const __int128 done = __int128(std::clamp(position, low, high)) - low;
    const int progress = low == high ? 0 : int(done * kFullProgress / (__int128(high) - low));
    if (std::exchange(m_progress, progress) != progress)
        Invalidate();
}

void CMkStatic::SetMargins(int left, int right) {
    m_leftMargin = left;
    m_rightMargin = right;
    Invalidate();
}

int CMkStatic::GetFrameWidth() const {
    return GetStyle() & Style::Border ? 1 : 0;
}

void CMkStatic::PaintFrame(CDC& dc, const CRect& windowRect) {
    DrawBorder(dc, windowRect);
}

CRect CMkStatic::GetTextRect() const {
    const CRect rect = GetClientRect().Deflated(GetExStyle() & ExStyle::ClientEdge ? 1 : 0, 0);
    return rect.Width() >= m_leftMargin + m_rightMargin ? rect.Deflated(m_leftMargin, 0, m_rightMargin, 0) : rect;
}

void CMkStatic::OnPaint(CDC& dc) {
    DrawBackground(dc, GetClientRect());
    DrawLabelText(dc, GetTextRect());
}

void CMkStatic::DrawBorder(CDC& dc, const CRect& rect) {
    dc.FrameRect(rect, GetColor(LabelColor::Border));
}

void CMkStatic::DrawBackground(CDC& dc, const CRect& rect) {
    if (IsWindowEnabled())
        GradientFillMode(dc, rect, GetColor(LabelColor::BackStart), GetColor(LabelColor::BackEnd), m_backMode);
    else
        dc.FillSolidRect(rect, GetColor(LabelColor::DisabledBack));

    CRect bar = rect;
    bar.right = rect.left + int(int64_t(rect.Width()) * m_progress / kFullProgress);
    GradientFillMode(dc, bar, GetColor(LabelColor::ProgressStart), GetColor(LabelColor::ProgressEnd), m_progressMode);
}

void CMkStatic::DrawLabelText(CDC& dc, const CRect& rect) {
    const uint32_t style = GetStyle();
    uint32_t format = style & StaticStyle::Right    ? TextFormat::Right
                      : style & StaticStyle::Center ? TextFormat::Center
                                                    : 0;
    format |= style & StaticStyle::VCenter ? TextFormat::SingleLine | TextFormat::VCenter : TextFormat::WordBreak;
    dc.SetTextColor(GetColor(IsWindowEnabled() ? LabelColor::Text : LabelColor::DisabledText));
    dc.DrawText(GetWindowText(), rect, format | TextFormat::NoPrefix);
}

CMkStatic* CreateMkStatic(const QString& text, uint32_t style, int x, int y, int width, int height, CWnd* parent,
                          int id) {
    return CreateMkStaticEx(0, text, style, x, y, width, height, parent, id);
}

CMkStatic* CreateMkStaticEx(uint32_t exStyle, const QString& text, uint32_t style, int x, int y, int width, int height,
                            CWnd* parent, int id) {
    return CreateOwnedChild<CMkStatic>(text, style, x, y, width, height, parent, id, exStyle);
}

CMkStatic* ReplaceWithMkStatic(int id, CWnd* parent) {
    CWnd* const old = parent ? parent->GetDlgItem(id) : nullptr;
    if (!old)
        return nullptr;
    const CRect rect = old->GetRectInParent();
    const QString text = old->GetWindowText();
    const uint32_t exStyle = old->GetExStyle();
    const uint32_t style = old->GetStyle() | (exStyle & ExStyle::ClientEdge ? Style::Border : 0);
    old->DestroyWindow();
    return CreateMkStaticEx(exStyle & ~ExStyle::ClientEdge, text, style, rect.left, rect.top, rect.Width(),
                            rect.Height(), parent, id);
}

void SetMkStaticColor(CWnd* label, LabelColor role, ColorRef color) {
    if (auto* own = dynamic_cast<CMkStatic*>(label))
        own->SetColor(role, color);
}

void SetMkStaticGradient(CWnd* label, ColorRef start, ColorRef end, uint8_t mode) {
    if (auto* own = dynamic_cast<CMkStatic*>(label))
        own->SetGradient(start, end, mode);
}

void SetMkStaticBkColor(CWnd* label, ColorRef color) {
    SetMkStaticGradient(label, color, color, GradientMode::Vertical);
}

void SetMkStaticTextColor(CWnd* label, ColorRef color) {
    SetMkStaticColor(label, LabelColor::Text, color);
}

void SetMkStaticBorderColor(CWnd* label, ColorRef color) {
    SetMkStaticColor(label, LabelColor::Border, color);
}

void SetMkStaticProgressGradient(CWnd* label, ColorRef start, ColorRef end, uint8_t mode) {
    if (auto* own = dynamic_cast<CMkStatic*>(label))
        own->SetProgressGradient(start, end, mode);
}

void SetMkStaticProgress(CWnd* label, int64_t position, int64_t firstEnd, int64_t secondEnd) {
    if (auto* own = dynamic_cast<CMkStatic*>(label))
        own->SetProgress(position, firstEnd, secondEnd);
}
