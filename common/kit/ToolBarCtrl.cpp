#include "common/kit/ToolBarCtrl.h"

#include "common/foundation/MulDiv.h"
#include "common/kit/richtext/ToolTip.h"

namespace {

constexpr int kSeparatorWidth = 5;
constexpr int kArrowWidth = 8;

} // namespace

CMToolBarCtrl::CMToolBarCtrl() = default;

CMToolBarCtrl::~CMToolBarCtrl() {
    DestroyWindow();
}

bool CMToolBarCtrl::Create(CWnd* parent, const QString& strip, int imageSize, int id, uint32_t flags, uint32_t style,
                           const CRect& rect) {
    m_flags = flags;
    m_imageSize = imageSize;
    m_images = strip.isEmpty() ? CBitmap() : LoadBitmapResource(strip);
    MakeDefaultStyles();
    return CreateWnd({}, style, rect, parent, id, flags & ToolBarFlag::StaticEdge ? ExStyle::StaticEdge : 0);
}

bool CMToolBarCtrl::CreateAt(CWnd* parent, int x, int y, int width, int height, const QString& strip, int imageSize,
                             int id, uint32_t flags, uint32_t style) {
    return Create(parent, strip, imageSize, id, flags, style, CRect::FromSize(x, y, width, height));
}

void CMToolBarCtrl::MakeDefaultStyles() {
    using Fill = CMFillStyle::Kind;
    const auto make = [this](Fill kind, ColorRef from, ColorRef to) {
        return CMFillStyle{kind, from, to, to, m_textColor, m_lightFrameColor, m_darkFrameColor};
    };
    CMStateStyles& styles = m_defaultStyles;
    if (m_flags & ToolBarFlag::Gradient) {
        m_backStyle = styles.normal = make(Fill::Gradient, m_gradientTopColor, m_gradientBottomColor);
        styles.pressed = make(Fill::Gradient, m_gradientBottomColor, m_gradientTopColor);
    } else {
        m_backStyle = make(Fill::Solid, m_backColor, m_backColor);
        styles.normal = make(Fill::None, m_backColor, m_backColor);
        styles.pressed = make(Fill::Solid, m_gradientBottomColor, m_gradientBottomColor);
    }
    styles.hot = styles.disabled = styles.normal;
    styles.hot.frame2 = m_lightFrameColor;
    styles.disabled.text = m_disabledTextColor;
}

void CMToolBarCtrl::OnDestroy() {
    m_buttons.clear();
    m_hot = m_pressed = -1;
    m_toolTip.reset();
}

// Buttons -------------------------------------------------------------------------------------------------------------

void CMToolBarCtrl::AddButton(int id, const QString& caption, int image, uint32_t flags) {
    InsertButton(GetButtonCount(), id, caption, image, flags);
}

void CMToolBarCtrl::AddCheckButton(int id, const QString& caption, int image, uint32_t flags) {
    InsertCheckButton(GetButtonCount(), id, caption, image, flags);
}

void CMToolBarCtrl::AddDropDownButton(int id, const QString& caption, int image, uint32_t flags) {
    Insert(GetButtonCount(), {id, Kind::DropDown, caption, image, flags});
}

void CMToolBarCtrl::AddSeparator(int id) {
    Insert(GetButtonCount(), {id, Kind::Separator});
}

void CMToolBarCtrl::InsertButton(int index, int id, const QString& caption, int image, uint32_t flags) {
    Insert(index, {id, Kind::Flat, caption, image, flags});
}

void CMToolBarCtrl::InsertCheckButton(int index, int id, const QString& caption, int image, uint32_t flags) {
    Insert(index, {id, Kind::Raised, caption, image, flags});
}

void CMToolBarCtrl::Insert(int index, Button button) {
    if (index < 0 || index > GetButtonCount())
        return;
    button.width = Measure(button);
    m_buttons.insert(m_buttons.begin() + index, std::move(button));
    m_hot = m_pressed = -1;
    Arrange();
}

bool CMToolBarCtrl::RemoveButton(int id) {
    const int index = FindButton(id);
    if (index < 0)
        return false;
    m_buttons.erase(m_buttons.begin() + index);
    m_hot = m_pressed = -1;
    if (m_toolTip)
        m_toolTip->RemoveTool(this, id);
    Arrange();
    return true;
}

void CMToolBarCtrl::DeleteAllButtons() {
    m_buttons.clear();
    m_hot = m_pressed = -1;
    if (m_toolTip)
        m_toolTip->RemoveAllTools();
    Arrange();
}

int CMToolBarCtrl::FindButton(int id) const {
    const Button* button = Find(id);
    return button ? static_cast<int>(button - m_buttons.data()) : -1;
}

const CMToolBarCtrl::Button* CMToolBarCtrl::Find(int id) const {
    const auto found = std::ranges::find(m_buttons, id, &Button::id);
    return found == m_buttons.end() ? nullptr : &*found;
}

CMToolBarCtrl::Button* CMToolBarCtrl::Find(int id) {
    const int index = FindButton(id);
    return index < 0 ? nullptr : &m_buttons[index];
}

void CMToolBarCtrl::SetButtonText(int id, const QString& caption) {
    Button* button = Find(id);
    if (!button || button->kind == Kind::Separator || button->caption == caption)
        return;
    button->caption = caption;
    Arrange();
}

QString CMToolBarCtrl::GetButtonText(int id) const {
    const Button* button = Find(id);
    return button ? button->caption : QString();
}

void CMToolBarCtrl::SetButtonWidth(int id, int width) {
    if (Button* button = Find(id)) {
        SetButtonFlag(id, ToolButtonFlag::FixedWidth, width >= 0);
        button->width = width;
        Arrange();
    }
}

bool CMToolBarCtrl::SetButtonFlag(int id, uint32_t flag, bool on) {
    Button* button = Find(id);
    if (!button || button->Has(flag) == on)
        return false;
    button->flags ^= flag;
    return true;
}

void CMToolBarCtrl::ShowButton(int id, bool show) {
    if (SetButtonFlag(id, ToolButtonFlag::Hidden, !show))
        Arrange();
}

bool CMToolBarCtrl::IsButtonVisible(int id) const {
    const Button* button = Find(id);
    return button && !button->Has(ToolButtonFlag::Hidden);
}

void CMToolBarCtrl::EnableButton(int id, bool enable) {
    if (SetButtonFlag(id, ToolButtonFlag::Disabled, !enable))
        InvalidateRect(GetButtonRect(id));
}

bool CMToolBarCtrl::IsButtonEnabled(int id) const {
    const Button* button = Find(id);
    return button && !button->Has(ToolButtonFlag::Disabled);
}

void CMToolBarCtrl::SetCheck(int id, int state) {
    if (Button* button = Find(id); button && std::exchange(button->checked, state) != state)
        InvalidateRect(GetRect(*button));
}

int CMToolBarCtrl::GetCheck(int id) const {
    const Button* button = Find(id);
    return button ? button->checked : 0;
}

void CMToolBarCtrl::SetImage(int id, int image) {
    if (Button* button = Find(id); button && std::exchange(button->image, image) != image)
        Arrange();
}

void CMToolBarCtrl::SetButtonStyles(int id, const CMStateStyles& styles) {
    if (Button* button = Find(id)) {
        button->styles = styles;
        InvalidateRect(GetRect(*button));
    }
}

void CMToolBarCtrl::ResetButtonStyles(int id) {
    if (Button* button = Find(id); button && std::exchange(button->styles, std::nullopt))
        InvalidateRect(GetRect(*button));
}

void CMToolBarCtrl::SetButtonColors(int id, ColorRef face, ColorRef caption) {
    const CMFillStyle style{CMFillStyle::Kind::Solid, face, face, face, caption, m_gradientTopColor,
                            m_gradientBottomColor};
    SetButtonStyles(id, {style, style, style, m_defaultStyles.disabled});
}

void CMToolBarCtrl::SetBackColor(ColorRef color) {
    m_backStyle.kind = CMFillStyle::Kind::Solid;
    m_backStyle.fill1 = m_backColor = color;
    Invalidate();
}

// Tips ----------------------------------------------------------------------------------------------------------------

void CMToolBarCtrl::SetButtonTooltip(const QString& text, int id, const QString& icon) {
    if (!IsWindow())
        return;
    if (!m_toolTip) {
        m_toolTip = std::make_unique<CMToolTip>();
        m_toolTip->Create(this, false);
        m_toolTip->SetSizes({.margin = {2, 2}});
        m_toolTip->SetStyles(TipPlacement::BottomEdgeLeft);
    }
    if (const Button* button = Find(id)) {
        m_toolTip->RemoveTool(this, id);
        m_toolTip->AddIconTool(this, text, icon, {}, GetToolRect(*button), id);
    }
}

// An empty rectangle would stand for the whole bar, so a hidden button's tool gets a place of its own outside.
CRect CMToolBarCtrl::GetToolRect(const Button& button) const {
    return button.Has(ToolButtonFlag::Hidden) ? CRect::FromSize(button.id, -1, 1, 1) : GetRect(button);
}

void CMToolBarCtrl::MoveTools() {
    if (m_toolTip)
        for (const Button& button : m_buttons)
            m_toolTip->SetToolRect(this, button.id, GetToolRect(button));
}

bool CMToolBarCtrl::PreTranslateMessage(const InputMessage& message) {
    if (m_toolTip)
        m_toolTip->RelayEvent(message);
    return false;
}

// Layout --------------------------------------------------------------------------------------------------------------

CFont CMToolBarCtrl::GetButtonFont(const Button& button) const {
    return {.height = MulDiv(m_fontSize, 96, 72), .bold = button.Has(ToolButtonFlag::Bold)};
}

int CMToolBarCtrl::Measure(const Button& button) const {
    if (button.kind == Kind::Separator)
        return kSeparatorWidth;
    const int caption = button.caption.isEmpty() ? 0 : MeasureText(GetButtonFont(button), button.caption).cx + 9;
    return caption + (button.image < 0 ? 4 : 8 + m_imageSize) + (button.kind == Kind::DropDown ? kArrowWidth : 0);
}

CRect CMToolBarCtrl::GetRect(const Button& button) const {
    return CRect::FromSize(button.position, {button.width, m_buttonHeight});
}

CRect CMToolBarCtrl::GetButtonRect(int id) const {
    const Button* button = Find(id);
    return button ? GetRect(*button) : CRect{};
}

CRect CMToolBarCtrl::GetButtonScreenRect(int id) const {
    const Button* button = Find(id);
    return button ? ClientToScreen(GetRect(*button)) : CRect{};
}

void CMToolBarCtrl::Arrange() {
    for (Button& button : m_buttons)
        if (!button.Has(ToolButtonFlag::FixedWidth))
            button.width = Measure(button);
    PlaceButtons();
    MoveTools();
    Invalidate();

    const int missing = m_buttonHeight - GetClientRect().Height();
    if (missing != 0 && !(m_flags & ToolBarFlag::OneLine)) {
        const CSize size = GetWindowRect().Size();
        SetWindowPos(0, 0, size.cx, size.cy + missing, PosFlag::NoMove);
    }
}

void CMToolBarCtrl::OnSize(int, int) {
    PlaceButtons();
    MoveTools();
}

int CMToolBarCtrl::GetGroupWidth(size_t first) const {
    int width = 0;
    for (const Button& button : std::span(m_buttons).subspan(first)) {
        if (button.Has(ToolButtonFlag::Hidden))
            continue;
        if (!button.Has(ToolButtonFlag::AlignRight))
            break;
        width += button.width;
    }
    return width;
}

void CMToolBarCtrl::PlaceButtons() {
    const int right = GetClientRect().right;
    const bool wraps = !(m_flags & ToolBarFlag::OneLine);
    CPoint next;
    for (size_t index = 0; index < m_buttons.size(); ++index) {
        Button& button = m_buttons[index];
        if (button.Has(ToolButtonFlag::Hidden))
            continue;
        const bool overflows = wraps && button.kind != Kind::Separator && next.x > 0 && next.x + button.width > right;
        if (button.Has(ToolButtonFlag::AlignRight))
            next.x = std::max(next.x, right - GetGroupWidth(index));
        else if (button.Has(ToolButtonFlag::NewLine) || overflows)
            next = {0, next.y + m_buttonHeight};
        button.position = next;
        next.x += button.width;
    }
}

// Painting ------------------------------------------------------------------------------------------------------------

void CMToolBarCtrl::OnPaint(CDC& dc) {
    FillStyleRect(dc, GetClientRect(), m_backStyle);
    for (int index = 0; index < GetButtonCount(); ++index) {
        const Button& button = m_buttons[index];
        if (!button.Has(ToolButtonFlag::Hidden) && (button.kind != Kind::Separator || IsFollowedOnItsLine(index)))
            DrawButton(dc, index);
    }
}

bool CMToolBarCtrl::IsFollowedOnItsLine(size_t index) const {
    for (const Button& next : std::span(m_buttons).subspan(index + 1))
        if (!next.Has(ToolButtonFlag::Hidden))
            return next.position.y == m_buttons[index].position.y;
    return false;
}

void CMToolBarCtrl::DrawButton(CDC& dc, int index) const {
    const Button& button = m_buttons[index];
    const CRect rect = GetRect(button).Deflated(0, 0, m_buttonGap, 0);
    if (rect.IsEmpty())
        return;
    const CMStateStyles& styles = button.styles ? *button.styles : m_defaultStyles;
    if (button.kind == Kind::Separator) {
        FillStyleRect(dc, rect, styles.normal);
        DrawEdgeColors(dc, rect.left + 1, rect.top, 2, rect.Height(), styles.normal.frame2, styles.normal.frame1);
        return;
    }

    const bool disabled = button.Has(ToolButtonFlag::Disabled);
    const bool hot = button.IsRaised() && !disabled && index == m_hot;
    const bool pressed = hot && index == m_pressed;
    const CMFillStyle& style = pressed || button.checked ? styles.pressed : styles.normal;
    FillStyleRect(dc, rect, style);
    DrawContents(dc, button, rect, disabled ? styles.disabled.text : style.text);
    if (hot)
        DrawHotFrame(dc, button, rect, styles, pressed);
    if (button.kind == Kind::DropDown) {
        dc.SetPen({});
        dc.SetBrush({.color = 0});
        const CPoint tip = rect.BottomRight() - CPoint{5, 4};
        dc.Polygon({tip + CPoint{-2, -2}, tip + CPoint{2, -2}, tip});
    }
}

void CMToolBarCtrl::DrawContents(CDC& dc, const Button& button, const CRect& rect, ColorRef textColor) const {
    CRect text = rect.Deflated(6, 0, 2, 0);
    if (button.image >= 0 && !m_images.IsNull()) {
        const CBitmap image = m_images.GetCell(button.image, m_imageSize);
        dc.DrawBitmap(rect.left + 4, rect.top + 2, button.Has(ToolButtonFlag::Disabled) ? image.Greyed() : image);
        text.left += m_imageSize + 2;
    }
    dc.SetFont(GetButtonFont(button));
    dc.SetTextColor(textColor);
    dc.DrawText(button.caption, text, TextFormat::Cell);
}

void CMToolBarCtrl::DrawHotFrame(CDC& dc, const Button& button, const CRect& rect, const CMStateStyles& styles,
                                 bool pressed) const {
    const ColorRef light = (pressed ? styles.pressed : styles.hot).frame1;
    const ColorRef dark = (pressed ? styles.pressed : styles.hot).frame2;
    if (button.kind == Kind::Raised) {
        DrawEdgeColorsRect(dc, rect, pressed ? dark : light, light);
        return;
    }
    const int split = rect.right - kArrowWidth;
    DrawEdgeColorsRect(dc, {rect.left, rect.top, split, rect.bottom}, light, pressed && !m_arrowPressed ? light : dark);
    DrawEdgeColorsRect(dc, {split, rect.top, rect.right, rect.bottom}, pressed ? dark : light, pressed ? light : dark);
}

// Mouse ---------------------------------------------------------------------------------------------------------------

int CMToolBarCtrl::HitTest(CPoint point) const {
    for (int index = 0; index < GetButtonCount(); ++index)
        if (!m_buttons[index].Has(ToolButtonFlag::Hidden) && GetRect(m_buttons[index]).Contains(point))
            return index;
    return -1;
}

void CMToolBarCtrl::SetMouseState(int hot, int pressed) {
    if (hot == m_hot && pressed == m_pressed)
        return;
    for (const int index : {m_hot, m_pressed, hot, pressed})
        if (index >= 0)
            InvalidateRect(GetRect(m_buttons[index]));
    m_hot = hot;
    m_pressed = pressed;
}

void CMToolBarCtrl::OnMouseMove(uint32_t keys, CPoint point) {
    SetMouseState(HitTest(point), keys & MouseKey::Left ? m_pressed : -1);
}

void CMToolBarCtrl::OnMouseLeave() {
    SetMouseState(-1, m_pressed);
    if (m_toolTip && !GetWindowRect().Contains(GetCursorPos()))
        m_toolTip->HideTooltip();
}

void CMToolBarCtrl::OnLButtonDown(uint32_t, CPoint point) {
    const int index = HitTest(point);
    const bool usable = index >= 0 && !m_buttons[index].Has(ToolButtonFlag::Disabled);
    SetMouseState(index, usable ? index : -1);
    if (!usable || !m_buttons[index].IsRaised()) {
        if (m_flags & ToolBarFlag::DragsParent)
            GetTopLevel()->BeginFrameDrag();
        return;
    }
    const Button& button = m_buttons[index];
    m_arrowPressed = button.kind == Kind::DropDown && point.x >= GetRect(button).right - kArrowWidth;
    if (m_arrowPressed)
        OnDropDown(button.id);
}

void CMToolBarCtrl::OnLButtonUp(uint32_t, CPoint point) {
    const int index = m_pressed;
    const bool onArrow = std::exchange(m_arrowPressed, false);
    SetMouseState(HitTest(point), -1);
    if (index < 0 || index != m_hot || onArrow)
        return;
    if (const Button& button = m_buttons[index]; button.id > 0 && !button.Has(ToolButtonFlag::Disabled))
        SendButtonCommand(button.id);
}

void CMToolBarCtrl::SendButtonCommand(int id) {
    if (CWnd* parent = GetParent())
        parent->SendCommand(id, CommandCode::Clicked, this);
}

void CMToolBarCtrl::OnDropDown(int id) {
    ToolBarNotify record;
    record.item = id;
    SendNotify(record, ToolBarNotify::kDropDown);
}
