#include "common/kit/ComboBox.h"

#include "common/foundation/Text.h"

namespace {

enum ControlId { kFace = 8001, kList };

constexpr int kMaxListHeight = 300;

} // namespace

CMComboBox::CMComboBox() {
    m_list.m_options = CMList::kHotTracking | CMList::kSelectOnHover;
    m_list.m_exStyle = ExStyle::ToolWindow | ExStyle::TopMost | ExStyle::NoActivate;
    m_list.SetBorderWidth(1);
    m_list.SetBackgroundColor(SysColor::Window);
    m_list.SetNotifyWindow(this);
}

CMComboBox::~CMComboBox() {
    DestroyWindow();
}

bool CMComboBox::Create(uint32_t style, const CRect& rect, CWnd* parent, int id) {
    return parent && CreateWnd({}, (style | Style::Child) & ~Style::VScroll, rect, parent, id, m_exStyle);
}

bool CMComboBox::CreateAt(uint32_t style, int x, int y, int width, int height, CWnd* parent, int id) {
    return Create(style, CRect::FromSize(x, y, width, height), parent, id);
}

bool CMComboBox::OnCreate() {
    const CRect client = GetClientRect();
    if (!m_face.Create(GetItemText(m_current), Style::VisibleChild | ButtonStyle::Left, 0, 0, client.right,
                       client.bottom, this, kFace) ||
        !m_list.Create(nullptr, kList, CRect::FromSize(0, 0, client.right, kMaxListHeight), Style::Child))
        return false;
    SetFont(GetFont());
    m_face.EnableWindow(!(GetStyle() & Style::Disabled));
    return true;
}

void CMComboBox::OnDestroy() {
    m_list.DestroyWindow();
}

void CMComboBox::SetFont(const CFont& font) {
    CWnd::SetFont(font);
    m_face.SetFont(font);
    m_list.SetFont(font);
}

void CMComboBox::OnEnable(bool enabled) {
    CancelList();
    m_face.EnableWindow(enabled);
}

// Items ---------------------------------------------------------------------------------------------------------------

int CMComboBox::AddString(const QString& text, uint32_t value) {
    m_items.push_back({text, value});
    return GetCount() - 1;
}

void CMComboBox::ResetContent() {
    m_items.clear();
    SetCurSel(-1);
}

void CMComboBox::InitStorage(int count) {
    m_items.reserve(m_items.size() + size_t(std::max(count, 0)));
}

QString CMComboBox::GetItemText(int index) const {
    return IsItem(index) ? m_items[size_t(index)].text : QString();
}

uint32_t CMComboBox::GetItemData(int index) const {
    return IsItem(index) ? m_items[size_t(index)].value : 0;
}

int CMComboBox::FindItem(int start, const std::function<bool(const QString&)>& fits) const {
    for (int step = 0; step < GetCount(); ++step) {
        const int index = (std::clamp(start, 0, GetCount()) + step) % GetCount();
        if (fits(GetItemText(index)))
            return index;
    }
    return -1;
}

int CMComboBox::FindStringPrefix(int start, const QString& text) const {
    return FindItem(start, [&](const QString& item) { return item.startsWith(text, Qt::CaseInsensitive); });
}

int CMComboBox::FindStringExact(int start, const QString& text) const {
    return FindItem(start, [&](const QString& item) { return EqualsNoCase(item, text); });
}

void CMComboBox::SetCurSel(int index) {
    m_current = IsItem(index) ? index : -1;
    m_list.SetCurSel(m_current);
    SetWindowText(GetItemText(m_current));
}

void CMComboBox::SelectAndNotify(int index) {
    SetCurSel(index);
    // The parent now knows of this item, so dismissing the list must not go back behind it.
    m_selectionAtOpening = m_current;
    NotifyParent(CommandCode::SelChange);
}

// The list ------------------------------------------------------------------------------------------------------------

void CMComboBox::ShowDropDown(bool show) {
    if (show == IsDroppedDown())
        return;
    if (show)
        return OpenList();
    if (m_list.HasCapture())
        ReleaseCapture();
    m_list.ShowWindow(false);
    OnCloseUp();
}

void CMComboBox::OpenList() {
    const CRect control = GetWindowRect();
    const int borders = m_list.GetWindowRect().Height() - m_list.GetClientRect().Height();
    const int height = std::min(borders + 1 + GetCount() * kItemHeight, kMaxListHeight);
    const bool fitsBelow = control.bottom + height <= GetScreenRectAt(control.TopLeft()).bottom;
    m_list.MoveWindow(control.left, fitsBelow ? control.bottom : control.top - height, control.Width(), height);

    m_selectionAtOpening = m_current;
    m_list.Refresh();
    m_list.SetCurSel(m_current);
    m_list.ShowWindow(ShowCommand::ShowNoActivate);
    m_list.SetCapture();
}

void CMComboBox::CancelList() {
    if (!IsDroppedDown())
        return;
    SetCurSel(m_selectionAtOpening);
    ShowDropDown(false);
}

void CMComboBox::AcceptList() {
    ShowDropDown(false);
    if (m_current != m_selectionAtOpening)
        SelectAndNotify(m_current);
}

void CMComboBox::OnListSelection(int row, SelectedBy how) {
    if (how == SelectedBy::Program)
        return;
    m_current = row;
    if (how == SelectedBy::Click)
        ShowDropDown(false);
    if (how != SelectedBy::Hover)
        SelectAndNotify(row);
}

intptr_t CMComboBox::OnNotify(NotifyHeader& record) {
    auto* const item = record.As<CMListNotify>();
    switch (item ? item->code : 0) {
    case CMListNotifyCode::GetRowHeight:
        item->result = kItemHeight;
        break;
    case CMListNotifyCode::GetRowCount:
        item->result = GetCount();
        break;
    case CMListNotifyCode::DrawRow:
        DrawItem(*item);
        break;
    case CMListNotifyCode::SelectionChanged:
        OnListSelection(item->row, item->how);
        break;
    case CMListNotifyCode::PressedOutside:
        CancelList();
        break;
    case CMListNotifyCode::BeginEdit:
        AcceptList();
        break;
    }
    return 0;
}

void CMComboBox::DrawItem(const CMListNotify& item) {
    CDC& dc = *item.dc;
    dc.FillSolidRect(item.rect, item.selected ? SysColor::Highlight : SysColor::Window);
    dc.SetTextColor(item.selected ? SysColor::HighlightText : SysColor::WindowText);
    dc.DrawText(GetItemText(item.row), item.rect.Deflated(2, 0, 0, 0), TextFormat::Cell);
}

// Input ---------------------------------------------------------------------------------------------------------------

bool CMComboBox::PreTranslateMessage(const InputMessage& message) {
    switch (message.kind) {
    case InputKind::LButtonDown:
    case InputKind::LButtonDblClk:
        SetFocus();
        ShowDropDown(true);
        return true;
    case InputKind::KeyDown:
        return HandleKey(message.key);
    case InputKind::Char:
        SelectByInitial(message.character);
        return true;
    default:
        return false;
    }
}

bool CMComboBox::HandleKey(int key) {
    if (key == Key::Up || key == Key::Down || key == Key::PageUp || key == Key::PageDown) {
        m_list.OnKeyDown(key, false);
        return true;
    }
    if (key != Key::Return && key != Key::Escape)
        return false;
    const bool consumed = IsDroppedDown() || m_focusParentOnEnter;
    if (key == Key::Escape)
        CancelList();
    else if (IsDroppedDown())
        AcceptList();
    if (m_focusParentOnEnter && GetParent())
        GetParent()->SetFocus();
    return consumed;
}

void CMComboBox::SelectByInitial(QChar character) {
    const int index =
        character.isLetterOrNumber() || character == ' ' ? FindStringPrefix(m_current + 1, character) : -1;
    if (index >= 0)
        m_list.SelectRow(index, SelectedBy::Keyboard);
}

bool CMComboBox::OnMouseWheel(uint32_t keys, int delta, CPoint point) {
    if (IsDroppedDown())
        m_list.OnMouseWheel(keys, delta, point);
    else if (GetCount() > 0)
        SelectAndNotify(std::clamp(m_current + (delta < 0 ? 1 : -1), 0, GetCount() - 1));
    return true;
}

void CMComboBox::OnKillFocus(CWnd*) {
    CancelList();
}
