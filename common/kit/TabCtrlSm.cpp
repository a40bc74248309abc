#include "common/kit/TabCtrlSm.h"

#include "common/kit/Placeholder.h"

namespace {

constexpr int kTabHeight = 16;
constexpr int kRowOverlap = 3;
constexpr int kTabOverlap = 8;
constexpr int kSlant = 15;
constexpr int kButtonWidth = 16;

ColorRef Mean(ColorRef a, ColorRef b) {
    return Rgb((RedOf(a) + RedOf(b)) / 2, (GreenOf(a) + GreenOf(b)) / 2, (BlueOf(a) + BlueOf(b)) / 2);
}

} // namespace

CMTabCtrlSm::CMTabCtrlSm() {
    EnableDoubleClicks();
}

CMTabCtrlSm::~CMTabCtrlSm() {
    DestroyWindow();
    DeleteAllTabs();
}

bool CMTabCtrlSm::Create(uint32_t style, const CRect& rect, CWnd* parent, int id, uint32_t flags) {
    m_flags = flags;
    return CreateWnd({}, style, rect, parent, id, m_exStyle);
}

bool CMTabCtrlSm::CreateAt(uint32_t style, int x, int y, int width, int height, CWnd* parent, int id, uint32_t flags) {
    return Create(style, CRect::FromSize(x, y, width, height), parent, id, flags);
}

bool CMTabCtrlSm::CreateFromItem(int id, CWnd* parent, uint32_t flags) {
    const auto rect = RemovePlaceholder(parent, id);
    return rect && Create(Style::VisibleChild, *rect, parent, id, flags);
}

// Tabs ----------------------------------------------------------------------------------------------------------------

int CMTabCtrlSm::Insert(int index, Tab tab) {
    index = std::clamp(index, 0, GetTabCount());
    m_tabs.insert(m_tabs.begin() + index, std::move(tab));
    if (m_selected >= index)
        ++m_selected;
    TabsChanged();
    return GetTabCount() - 1;
}

void CMTabCtrlSm::Erase(int index) {
    const Tab tab = m_tabs[index];
    m_tabs.erase(m_tabs.begin() + index);
    if (m_selected > index || m_selected >= GetTabCount())
        --m_selected;
    TabsChanged();
    ReleasePage(tab);
}

void CMTabCtrlSm::RemoveTab(int index) {
    if (!GetTab(index, true))
        return;
    Erase(index);
    SelectTab(m_selected, true);
}

void CMTabCtrlSm::DeleteAllTabs() {
    m_rows.clear();
    m_selected = -1;
    for (const Tab& tab : std::exchange(m_tabs, {}))
        ReleasePage(tab);
    Invalidate();
}

void CMTabCtrlSm::ReleasePage(const Tab& tab) const {
    if (!tab.page || !HasFlag(TabFlag::DeletePages))
        return;
    const std::unique_ptr<CWnd> page(tab.page);
    page->DestroyWindow();
}

// The rows hold indexes, so they cannot wait for the posted layout.
void CMTabCtrlSm::TabsChanged() {
    if (!IsWindow())
        return;
    RecalcLayout();
    Invalidate();
    PostSize();
}

int CMTabCtrlSm::FindTabById(int id) const {
    const auto found = std::ranges::find(m_tabs, id, &Tab::id);
    return id == -1 || found == m_tabs.end() ? -1 : static_cast<int>(found - m_tabs.begin());
}

int CMTabCtrlSm::FindTab(int key, bool byIndex) const {
    if (!byIndex)
        return FindTabById(key);
    return key >= 0 && key < GetTabCount() ? key : -1;
}

const CMTabCtrlSm::Tab* CMTabCtrlSm::GetTab(int key, bool byIndex) const {
    const int index = FindTab(key, byIndex);
    return index < 0 ? nullptr : &m_tabs[index];
}

int CMTabCtrlSm::GetTabId(int index) const {
    const Tab* tab = GetTab(index, true);
    return tab ? tab->id : -1;
}

QString CMTabCtrlSm::GetTabText(int key, bool byIndex) const {
    const Tab* tab = GetTab(key, byIndex);
    return tab ? tab->text : QString();
}

void CMTabCtrlSm::SetTabText(int key, bool byIndex, const QString& text) {
    if (const int index = FindTab(key, byIndex); index >= 0) {
        m_tabs[index].text = text;
        TabsChanged();
    }
}

int CMTabCtrlSm::SelectTab(int key, bool byIndex) {
    const int index = FindTab(key, byIndex);
    if (index < 0 || !CanSelect(index))
        return -1;
    m_selected = index;
    if (!HasFlag(TabFlag::NoTabs | TabFlag::FixedRows))
        RecalcLayout();
    Invalidate();
    OnSelChanged(index);
    return index;
}

int CMTabCtrlSm::GetSelection(bool byIndex) const {
    return byIndex ? FindTab(m_selected, true) : GetTabId(m_selected);
}

// Layout --------------------------------------------------------------------------------------------------------------

int CMTabCtrlSm::GetTabHeight() const {
    return HasFlag(TabFlag::NoTabs) ? 0 : kTabHeight;
}

CRect CMTabCtrlSm::GetTabsRect() const {
    CRect rect = GetClientArea();
    if (HasFlag(TabFlag::TextOnly | TabFlag::Hidden))
        return rect;
    if (m_tabs.empty())
        rect.bottom = rect.top + GetTabHeight() + 1;
    else
        rect.bottom = (HasValidSelection() ? m_tabs[m_selected] : m_tabs.back()).rect.bottom;
    return rect;
}

CRect CMTabCtrlSm::GetPageRect() const {
    CRect rect = GetClientArea();
    if (ShowsTabs())
        rect.top = GetTabsRect().bottom;
    return rect;
}

CRect CMTabCtrlSm::GetButtonRect() const {
    const CRect tabs = GetTabsRect();
    return {tabs.right - kButtonWidth, tabs.top, tabs.right, GetTabHeight()};
}

void CMTabCtrlSm::WrapRows(const CRect& area) {
    int x = 0;
    for (int index = 0; index < GetTabCount(); ++index) {
        const int width = MeasureText(CFont::Bold(), m_tabs[index].text).cx + kSlant;
        const int rowEnd = m_rows.size() == 1 ? area.right - kButtonWidth : area.right;
        if (m_rows.empty() || x + width + kTabOverlap > rowEnd) {
            m_rows.emplace_back();
            x = area.left + 1;
        }
        m_rows.back().push_back(index);
        m_tabs[index].rect = CRect::FromSize(x, area.top + 1, width + kTabOverlap, kTabHeight);
        x += width;
    }
}

void CMTabCtrlSm::RecalcLayout() {
    m_rows.clear();
    if (!ShowsTabs()) {
        for (Tab& tab : m_tabs)
            tab.rect = {};
        return;
    }
    WrapRows(GetClientArea());
    std::ranges::stable_partition(m_rows, [this](const Row& row) { return std::ranges::count(row, m_selected) == 0; });
    if (HasFlag(TabFlag::FixedRows))
        return;
    for (int row = 0; row < std::ssize(m_rows); ++row)
        for (const int index : m_rows[row])
            m_tabs[index].rect.Offset(0, row * (kTabHeight - kRowOverlap));
}

bool CMTabCtrlSm::OnCreate() {
    RecalcLayout();
    if (!HasValidSelection())
        SelectTab(0, true);
    return true;
}

void CMTabCtrlSm::OnSize(int, int) {
    RecalcLayout();
    Invalidate();
}

// Painting ------------------------------------------------------------------------------------------------------------

void CMTabCtrlSm::OnPaint(CDC& dc) {
    dc.FillSolidRect(dc.GetClipBox(), m_backColor);
    if (HasFlag(TabFlag::NoTabs))
        return;
    dc.FillSolidRect(GetTabsRect(), m_bandColor);
    if (!ShowsTabs())
        return;
    DrawRows(dc);
    DrawButton(dc, m_buttonPressed);
    if (HasValidSelection())
        DrawTab(dc, m_selected);
}

void CMTabCtrlSm::DrawRows(CDC& dc) {
    const CRect area = GetClientArea();
    if (m_rows.size() > 1) {
        const int top = m_tabs[m_rows.front().front()].rect.bottom;
        dc.FillSolidRect({area.left + 1, top, area.right, GetTabsRect().bottom - 2}, m_faceColor);
    }
    for (const Row& row : m_rows) {
        for (const int index : row)
            if (index != m_selected)
                DrawTab(dc, index);
        const int left = &row == &m_rows.back() ? area.left : area.left + 1;
        const int y = m_tabs[row.back()].rect.bottom - 2;
        dc.DrawLine({left, y}, {area.right, y}, m_darkColor);
        dc.DrawLine({left, y + 1}, {area.right, y + 1}, m_lightColor);
    }
}

void CMTabCtrlSm::DrawTab(CDC& dc, int index) const {
    const auto [left, top, right, bottom] = m_tabs[index].rect;
    const bool selected = index == m_selected;
    const int lit = selected ? 1 : 0;
    const int shoulder = right - kSlant;

    dc.SetPen(CPen::None());
    dc.SetBrush({.color = m_faceColor});
    dc.Polygon(
        {{left + 1 + lit, top + 1 + lit}, {shoulder, top + 1 + lit}, {right - lit, bottom}, {left + 1 + lit, bottom}});
    dc.SetPen({.color = m_darkColor});
    dc.Polyline({{left, bottom - 2}, {left, top}, {shoulder - 1, top}, {right - 1, bottom - 1}});
    if (selected) {
        dc.SetPen({.color = m_lightColor});
        dc.Polyline({{left + 1, bottom - 1}, {left + 1, top + 1}, {shoulder, top + 1}});
        dc.DrawLine({shoulder, top + 2}, {right - 2, bottom - 1}, Mean(m_lightColor, m_darkColor));
    }

    dc.SetFont(selected ? CFont::Bold() : CFont::Normal());
    dc.SetTextColor(m_textColor);
    dc.DrawText(m_tabs[index].text, {left + 4, top + 1 + lit, shoulder, bottom - 1 + lit},
                TextFormat::SingleLine | TextFormat::Center | TextFormat::NoPrefix);
}

void CMTabCtrlSm::DrawButton(CDC& dc, bool pressed) {
    const CBitmap& icon = pressed ? m_pressedButtonIcon : m_buttonIcon;
    if (!icon.IsNull())
        dc.StretchBitmap(CRect::FromSize(GetButtonRect().TopLeft(), {kButtonWidth, kButtonWidth}), icon);
}

// Mouse ---------------------------------------------------------------------------------------------------------------

int CMTabCtrlSm::HitTest(int x, int y) const {
    const CPoint point{x, y};
    if (!GetTabsRect().Contains(point))
        return -1;
    if (HasValidSelection() && m_tabs[m_selected].rect.Contains(point))
        return m_selected;
    int index = GetTabCount() - 1;
    while (index >= 0 && !m_tabs[index].rect.Contains(point))
        --index;
    return index;
}

void CMTabCtrlSm::OnLButtonDown(uint32_t, CPoint point) {
    const CRect button = GetButtonRect();
    if (!button.Contains(point)) {
        if (const int index = HitTest(point.x, point.y); index != m_selected)
            SelectTab(index, true);
        return;
    }
    const CWndHandle self = this;
    m_buttonPressed = true;
    InvalidateRect(button);
    OnButtonClick(button);
    if (self) {
        m_buttonPressed = false;
        InvalidateRect(button);
    }
}

void CMTabCtrlSm::OnRButtonUp(uint32_t keys, CPoint point) {
    const int index = HitTest(point.x, point.y);
    if (index >= 0 && !GetButtonRect().Contains(point))
        OnTabRightClick(index, keys, point);
}

void CMTabCtrlSm::OnSelChanged(int index) {
    TabNotify record;
    record.index = index;
    record.tabId = GetTabId(index);
    SendNotify(record, TabNotify::kSelected);
}

void CMTabCtrlSm::OnTabRightClick(int index, uint32_t keys, CPoint point) {
    TabNotify record;
    record.index = index;
    record.tabId = GetTabId(index);
    record.keys = keys;
    record.point = point;
    record.screenPoint = ClientToScreen(point);
    SendNotify(record, TabNotify::kRightClick);
}

void CMTabCtrlSm::OnButtonClick(const CRect& button) {
    TabNotify record;
    record.buttonRect = ClientToScreen(button);
    SendNotify(record, TabNotify::kButtonClick);
}
