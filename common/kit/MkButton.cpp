#include "common/kit/MkButton.h"

#include "common/kit/Drawing.h"
#include "common/kit/WDlgClass.h"

namespace {

constexpr int kFrameWidth = 2;
constexpr int kCaptionMargin = 3;
constexpr int kBoxSize = 13;
constexpr int kBoxTop = 3;

void DrawTick(CDC& dc, int top, ColorRef color) {
    for (int x = 3; x <= 9; ++x)
        FillSolidRectXYWH(dc, x, top + (x <= 5 ? x + 2 : 12 - x), 1, 3, color);
}

} // namespace

CMkButton::CMkButton()
    : m_colors{g_Theme.ThemeFaceLight,
               g_Theme.ThemeFaceDark,
               g_Theme.ThemeButtonText,
               g_Theme.ThemeFaceLightContrast,
               g_Theme.ThemeFaceDarkContrast,
               g_Theme.ThemeButtonTextInverse,
               g_Theme.ThemeButtonDisabledFace,
               g_Theme.ThemeGrayText,
               g_Theme.ThemeButtonDisabledCheckedFace,
               g_Theme.ThemeGrayText,
               g_Theme.ThemeButtonFrame,
               g_Theme.ThemeButtonFrameDisabled,
               g_Theme.ThemeFace} {}

bool CMkButton::Create(const QString& text, uint32_t style, int x, int y, int width, int height, CWnd* parent, int id) {
    return parent && CreateWnd(text, style | Style::Child, CRect::FromSize(x, y, width, height), parent, id);
}

bool CMkButton::OnCreate() {
    m_held = 0;
    m_hot = false;
    for (const CWnd* parent = GetParent(); parent; parent = parent->GetParent()) {
        if (const auto* dialog = dynamic_cast<const CWDlgClass*>(parent)) {
            SetColor(ButtonColor::Surround, dialog->m_backColor);
            break;
        }
    }
    return true;
}

void CMkButton::SetWindowText(const QString& text) {
    CWnd::SetWindowText(text);
    Invalidate();
}

void CMkButton::SetCheck(int state) {
    if (std::exchange(m_check, state) != state)
        Invalidate();
}

void CMkButton::Click() {
    const uint32_t type = GetStyle() & ButtonStyle::TypeMask;
    // Only the program makes a button indeterminate.
    if (type == ButtonStyle::Auto3State || (type & ButtonStyle::AutoCheckBox) == ButtonStyle::AutoCheckBox)
        SetCheck(m_check == kUnchecked ? kChecked : kUnchecked);
    NotifyParent(CommandCode::Clicked);
}

void CMkButton::SetColor(ButtonColor role, ColorRef color) {
    if (size_t(role) < m_colors.size() && std::exchange(m_colors[size_t(role)], color) != color)
        Invalidate();
}

void CMkButton::SetBkGradient(ColorRef start, ColorRef end, uint8_t mode) {
    SetColor(ButtonColor::FaceStart, start);
    SetColor(ButtonColor::FaceEnd, end);
    if (std::exchange(m_gradientMode, mode) != mode)
        Invalidate();
}

void CMkButton::SetFrameColor(ColorRef base) {
    m_shades = {ScaleColor(base, 0.6), ScaleColor(base, 0.8), base, ScaleColor(base, 1.2), ScaleColor(base, 1.4)};
    Invalidate();
}

void CMkButton::ModifyOptions(uint32_t set, uint32_t clear) {
    m_options = (m_options | set) & ~clear;
    Invalidate();
}

void CMkButton::SetPicture(const CBitmap& picture) {
    m_picture = picture;
    Invalidate();
}

CSize CMkButton::GetPictureArea() const {
    return GetClientRect().Deflated(kFrameWidth, kFrameWidth).Size();
}

bool CMkButton::IsCheckBox() const {
    return (GetStyle() & ButtonStyle::CheckBox) && !(GetStyle() & ButtonStyle::PushLike);
}

void CMkButton::OnPaint(CDC& dc) {
    const CRect face = GetClientRect().Deflated(kFrameWidth, kFrameWidth);
    DrawFrame(dc, GetClientRect());
    DrawFace(dc, face);
    DrawCaption(dc, face.Deflated(kCaptionMargin, 0));
}

// Outer top left, outer bottom right, inner top left, inner bottom right.
std::array<ColorRef, 4> CMkButton::GetRingColors() const {
    const FrameShades& shade = m_shades;
    const ColorRef surround = GetColor(ButtonColor::Surround);
    if (IsCheckBox())
        return {surround, surround, surround, surround};
    if (m_held && IsHot())
        return {shade.darkest, shade.lightest, shade.dark, shade.base};
    if (m_held)
        return {shade.darkest, shade.darkest, shade.base, shade.base};
    if (IsHot() && m_check)
        return {shade.darkest, shade.lightest, shade.dark, shade.light};
    if (IsHot())
        return {shade.lightest, shade.darkest, shade.light, shade.dark};

    const bool flat = GetStyle() & ButtonStyle::Flat;
    const ColorRef outer =
        GetColor(IsWindowEnabled() || (m_check && !flat) ? ButtonColor::Frame : ButtonColor::DisabledFrame);
    if (!m_check && HasFocus())
        return {outer, outer, shade.light, shade.dark};
    const ColorRef inner = m_check && flat ? GetColor(ButtonColor::PressedFace) : shade.base;
    return {outer, outer, inner, inner};
}

void CMkButton::DrawFrame(CDC& dc, const CRect& rect) {
    const std::array<ColorRef, 4> colors = GetRingColors();
    DrawFrameRings(dc, rect, kFrameWidth, colors[0], colors[1], colors[2], colors[3]);
}

void CMkButton::DrawFace(CDC& dc, const CRect& rect) {
    if (IsCheckBox()) {
        dc.FillSolidRect(rect, GetColor(ButtonColor::Surround));
        DrawCheckBox(dc);
    } else if (!IsWindowEnabled()) {
        dc.FillSolidRect(rect, GetColor(m_check ? ButtonColor::DisabledCheckedFace : ButtonColor::DisabledFace));
    } else if (m_check == kIndeterminate && !m_held) {
        // Half pressed: what the button stands for is on in some places and off in others.
        dc.FillSolidRect(rect, GetColor(ButtonColor::DisabledCheckedFace));
    } else if (IsDown()) {
        dc.FillSolidRect(rect, GetColor(ButtonColor::PressedFace));
    } else {
        GradientFillMode(dc, rect, GetColor(ButtonColor::FaceStart), GetColor(ButtonColor::FaceEnd), m_gradientMode);
    }
    DrawCentered(dc, rect, m_picture);
}

void CMkButton::DrawCheckBox(CDC& dc) const {
    // A control too low for the usual place shows the box whole all the same.
    const int top = std::clamp(GetClientRect().Height() - kBoxSize, 0, kBoxTop);
    const CRect box = CRect::FromSize(0, top, kBoxSize, kBoxSize);
    const bool definite = IsWindowEnabled() && m_check != kIndeterminate;
    dc.FillSolidRect(box, definite ? SysColor::Window : SysColor::ButtonFace);
    DrawFrameRings(dc, box, 2, SysColor::ButtonShadow, SysColor::ButtonHighlight, SysColor::DarkShadow3D,
                   SysColor::Light3D);
    if (m_check)
        DrawTick(dc, top, definite ? SysColor::WindowText : SysColor::ButtonShadow);
}

void CMkButton::DrawCentered(CDC& dc, const CRect& rect, const CBitmap& picture) {
    if (picture.IsNull())
        return;
    const CSavedDC saved(dc);
    const CRect place = CenterIn(picture.GetSize(), rect);
    dc.IntersectClipRect(rect);
    dc.DrawBitmap(place.left, place.top, picture);
}

ColorRef CMkButton::GetCaptionColor() const {
    if (!IsWindowEnabled())
        return GetColor(m_check && !IsCheckBox() ? ButtonColor::DisabledCheckedText : ButtonColor::DisabledText);
    return GetColor(IsDown() && !IsCheckBox() ? ButtonColor::PressedText : ButtonColor::Text);
}

void CMkButton::DrawCaption(CDC& dc, const CRect& rect) {
    const QString text = GetWindowText();
    const uint32_t horizontal = GetStyle() & ButtonStyle::Center;
    const uint32_t vertical = GetStyle() & ButtonStyle::VCenter;
    CRect area = rect.Deflated(IsCheckBox() ? kBoxSize : 0, 0, 0, 0);
    // Layouts are tight; a caption that is a little too wide uses the margins before it is shortened.
    if (dc.GetTextExtent(text).cx > area.Width())
        area = IsCheckBox() ? area.Deflated(-1, 0, -kCaptionMargin - kFrameWidth, 0) : area.Inflated(kCaptionMargin, 0);

    uint32_t format = TextFormat::WordEllipsis;
    if (horizontal == ButtonStyle::Right)
        format |= TextFormat::Right;
    else if (horizontal == ButtonStyle::Center || (horizontal == 0 && !IsCheckBox()))
        format |= TextFormat::Center;
    format |= GetStyle() & ButtonStyle::MultiLine ? TextFormat::WordBreak : TextFormat::SingleLine;

    const int spare = area.Height() - dc.CalcTextSize(text, area.Width(), format).cy;
    if (vertical != ButtonStyle::Top)
        area.top += vertical == ButtonStyle::Bottom ? spare : (spare + 1) / 2;
    const CSavedDC saved(dc);
    dc.IntersectClipRect(GetClientRect().Deflated(1, IsCheckBox() ? 0 : 1));
    dc.SetTextColor(GetCaptionColor());
    dc.DrawText(text, area, format | TextFormat::NoClip);
}

void CMkButton::SetHot(bool hot) {
    if (std::exchange(m_hot, hot) != hot)
        Invalidate();
}

void CMkButton::OnMouseMove(uint32_t, CPoint point) {
    SetHot(GetClientRect().Contains(point));
}

void CMkButton::OnMouseLeave() {
    SetHot(false);
}

void CMkButton::Press(uint32_t button, CPoint point) {
    const CWndHandle alive = this;
    SetFocus();
    if (!alive)
        return;
    m_capture.Take(*this);
    m_held |= button;
    m_hot = GetClientRect().Contains(point);
    Invalidate();
}

void CMkButton::Release(uint32_t button) {
    m_held &= ~button;
    m_hot = false;
    if (!m_held)
        m_capture.HandBack(*this);
    Invalidate();
}

void CMkButton::OnCaptureLost() {
    m_held = 0;
    Invalidate();
}

void CMkButton::OnLButtonDown(uint32_t, CPoint point) {
    Press(MouseKey::Left, point);
}

void CMkButton::OnLButtonUp(uint32_t, CPoint point) {
    const bool clicked = (m_held & MouseKey::Left) && GetClientRect().Contains(point);
    Release(MouseKey::Left);
    if (clicked)
        Click();
}

void CMkButton::OnRButtonDown(uint32_t, CPoint point) {
    Press(MouseKey::Right, point);
}

void CMkButton::OnRButtonUp(uint32_t keys, CPoint point) {
    const bool reports = m_held == MouseKey::Right && !(keys & MouseKey::Middle);
    Release(MouseKey::Right);
    if (!reports)
        return;
    MkButtonNotify record;
    record.keys = keys;
    record.point = point;
    record.screenPoint = ClientToScreen(point);
    SendNotify(record,
               GetClientRect().Contains(point) ? MkButtonNotify::kRightClick : MkButtonNotify::kRightReleasedOutside);
}

void CMkButton::OnKeyDown(int key, bool) {
    if (key == Key::Return)
        NotifyParent(CommandCode::Clicked);
}

void CMkImageButton::LoadImageStrip(const QString& resource, int frameCount) {
    const CBitmap strip = LoadBitmapResource(resource);
    frameCount = std::max(frameCount, 1);
    m_frames.clear();
    for (int frame = 0; frame < frameCount && !strip.IsNull(); ++frame)
        m_frames.push_back(strip.GetCell(frame, strip.GetWidth() / frameCount));
    Invalidate();
}

void CMkImageButton::DrawFace(CDC& dc, const CRect& rect) {
    CMkButton::DrawFace(dc, rect);
    const size_t frame = (GetCheck() ? 2 : 0) + (IsHot() ? 1 : 0);
    if (!m_frames.empty())
        DrawCentered(dc, rect, m_frames[frame % m_frames.size()]);
}

CButton::CButton() {
    SetBkGradient(SysColor::ButtonFace, SysColor::Light3D, GradientMode::Vertical);
    SetFrameColor(SysColor::ButtonFace);
    SetColor(ButtonColor::Text, SysColor::ButtonText);
    SetColor(ButtonColor::PressedFace, SysColor::ButtonShadow);
    SetColor(ButtonColor::PressedText, SysColor::ButtonText);
    SetColor(ButtonColor::Frame, SysColor::DarkShadow3D);
}

void CButton::OnKeyDown(int key, bool repeat) {
    if (key == Key::Space && !repeat)
        Click();
    else
        CMkButton::OnKeyDown(key, repeat);
}

CMkButton* CreateMkButton(const QString& text, uint32_t style, int x, int y, int width, int height, CWnd* parent,
                          int id) {
    return CreateOwnedChild<CMkButton>(text, style, x, y, width, height, parent, id);
}

CMkButton* CreateMkButtonUnsized(const QString& text, uint32_t style, CWnd* parent, int id) {
    return CreateMkButton(text, style, 0, 0, 1, 1, parent, id);
}

void SetMkButtonColor(CWnd* button, ButtonColor role, ColorRef color) {
    if (auto* own = dynamic_cast<CMkButton*>(button))
        own->SetColor(role, color);
}

void SetMkButtonBkColor(CWnd* button, ColorRef color) {
    SetMkButtonColor(button, ButtonColor::FaceStart, color);
    SetMkButtonColor(button, ButtonColor::FaceEnd, color);
}

void SetMkButtonBkGradient(CWnd* button, ColorRef start, ColorRef end, uint8_t mode) {
    if (auto* own = dynamic_cast<CMkButton*>(button))
        own->SetBkGradient(start, end, mode);
}

void SetMkButtonPressedColor(CWnd* button, ColorRef color) {
    SetMkButtonColor(button, ButtonColor::PressedFace, color);
    SetMkButtonColor(button, ButtonColor::PressedFaceEnd, color);
}
