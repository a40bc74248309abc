#include "common/kit/MList.h"

#include "common/kit/InPlaceEdit.h"
#include "common/kit/RowStack.h"

#include <utility>

namespace {

constexpr ColorRef kDefaultBackground = 0xC0C0C0;
constexpr int kRowsPerPage = 8;
constexpr int kRowsPerPageKey = 5;

} // namespace

CMList::CMList() : CMFlatBorder(this) {
    SetBackgroundColor(kDefaultBackground);
    EnableDoubleClicks();
}

CMList::~CMList() {
    // The owner may be half destroyed by now.
    m_silent = true;
    DestroyWindow();
}

bool CMList::Create(CWnd* parent, int id, const CRect& rect, uint32_t style) {
    return CreateWnd({}, style | Style::Child, rect.IsEmpty() ? CRect{0, 0, 1, 1} : rect, parent, id, m_exStyle);
}

bool CMList::OnCreate() {
    m_topRow = 0;
    m_hotRow = m_pressedRow = m_draggedRow = m_dropRow = -1;
    if (m_options & kNoBorder)
        SetBorderWidth(0);
    return m_dropTarget.Register(this, this);
}

// Asking the owner ----------------------------------------------------------------------------------------------------

intptr_t CMList::Notify(CMListNotify& record, int code, int row) {
    record.list = this;
    record.row = row;
    return m_silent ? 0 : SendNotify(record, code, m_notifyWindow);
}

intptr_t CMList::NotifyRow(int code, int row) {
    CMListNotify record;
    return Notify(record, code, row);
}

void CMList::NotifyMouse(int code, uint32_t keys, CPoint point) {
    CMListNotify record;
    record.keys = keys;
    record.point = point;
    record.screenPoint = ClientToScreen(point);
    record.pressRow = m_rightPressRow.value_or(-1);
    if (code == CMListNotifyCode::RightButtonUp)
        m_rightPressRow.reset();
    Notify(record, code, HitTest(point.x, point.y));
}

int CMList::GetRowHeight(int row) {
    CMListNotify record;
    Notify(record, CMListNotifyCode::GetRowHeight, row);
    return record.result;
}

int CMList::GetRowCount() {
    CMListNotify record;
    Notify(record, CMListNotifyCode::GetRowCount, 0);
    return record.result;
}

bool CMList::RequestInsert() {
    return NotifyRow(CMListNotifyCode::Insert, m_selectedRow) != 0;
}

bool CMList::RequestDelete() {
    return NotifyRow(CMListNotifyCode::Delete, m_selectedRow) != 0;
}

// Layout and drawing --------------------------------------------------------------------------------------------------

CRowStack CMList::GetRowStack() {
    return {m_scrollBar.GetAreaBeside(*this), GetRowCount(), m_topRow, [this](int row) { return GetRowHeight(row); }};
}

int CMList::HitTest(int x, int y) {
    const CRowStack rows = GetRowStack();
    const int row = rows.area.Contains({x, y}) ? rows.GetRowAt(y) : -1;
    return row < rows.count ? row : -1;
}

std::optional<CRect> CMList::RowRect(int row) {
    return GetRowStack().GetRowRect(row);
}

void CMList::Refresh() {
    if (!HasValidSelection())
        m_selectedRow = -1;
    UpdateScrollBar();
    Invalidate();
}

void CMList::UpdateScrollBar() {
    const CRowStack::Fit fit = GetRowStack().FitToArea();
    if (fit.needsScrollBar)
        m_scrollBar.Show(*this, fit.lastTopRow, fit.topRow);
    else
        m_scrollBar.DestroyWindow();
    SetTopRow(fit.topRow);
}

void CMList::SetTopRow(int row) {
    if (std::exchange(m_topRow, row) == row)
        return;
    m_scrollBar.SetPos(row);
    Invalidate();
}

void CMList::EnsureVisible(int row) {
    if (row >= 0)
        SetTopRow(GetRowStack().GetTopRowShowing(row));
}

bool CMList::OnScroll(ScrollCode code, int position, bool scroll) {
    const std::optional<int> target = m_scrollBar.GetTarget(code, position, kRowsPerPage);
    if (target && scroll)
        SetTopRow(*target);
    return target.has_value();
}

void CMList::RedrawRow(int row) {
    if (const std::optional<CRect> rect = RowRect(row))
        InvalidateRect(*rect);
}

void CMList::OnPaint(CDC& dc) {
    const CRowStack rows = GetRowStack();
    const CSavedDC saved(dc);
    dc.IntersectClipRect(rows.area);
    CRect rest = rows.area;
    if (m_options & kBackgroundFirst)
        DrawBackground(dc, rest);
    rows.ForEachShown([&](int row, const CRect& rect) {
        const CSavedDC savedForRow(dc);
        DrawItem(dc, row, rect);
        rest.top = rect.bottom;
        return true;
    });
    if (!(m_options & kBackgroundFirst) && !rest.IsEmpty())
        DrawBackground(dc, rest);
    DrawDropMark(dc);
}

void CMList::DrawBackground(CDC& dc, const CRect& rect) {
    dc.FillSolidRect(rect, GetBackgroundColor());
}

void CMList::DrawItem(CDC& dc, int row, const CRect& rect) {
    CMListNotify record;
    record.dc = &dc;
    record.rect = rect;
    record.hasFocus = HasFocus();
    record.selected = row == m_selectedRow;
    record.hot = row == m_hotRow;
    Notify(record, CMListNotifyCode::DrawRow, row);
}

// Selection and editing -----------------------------------------------------------------------------------------------

void CMList::SelectRow(int row, SelectedBy how) {
    if (!CanSelect(row))
        return;
    m_selectedRow = row >= 0 && row < GetRowCount() ? row : -1;
    EnsureVisible(m_selectedRow);
    Invalidate();
    OnSelChanged();
    CMListNotify record;
    record.how = how;
    Notify(record, CMListNotifyCode::SelectionChanged, m_selectedRow);
}

void CMList::SetHotRow(int row) {
    if (row == m_hotRow)
        return;
    RedrawRow(std::exchange(m_hotRow, row));
    RedrawRow(row);
    if (row >= 0 && (m_options & kSelectOnHover))
        SelectRow(row, SelectedBy::Hover);
}

void CMList::BeginEdit(int reason, int x, int y) {
    if (!HasValidSelection())
        return;
    CMListNotify record;
    record.reason = reason;
    record.point = {x, y};
    record.rect = RowRect(m_selectedRow).value_or(CRect{});
    if (!Notify(record, CMListNotifyCode::BeginEdit, m_selectedRow))
        return;
    CMInPlaceEdit::Open(this, {.rect = record.rect,
                               .style = Style::Border,
                               .id = kEditorId,
                               .row = record.row,
                               .text = record.text,
                               .font = GetFont()});
}

intptr_t CMList::OnNotify(NotifyHeader& record) {
    const auto* edit = record.As<InPlaceEditNotify>();
    if (!edit || !HasValidSelection())
        return 0;
    CMListNotify end;
    end.text = edit->text;
    if (Notify(end, CMListNotifyCode::EndEdit, m_selectedRow))
        RedrawRow(end.row);
    return 1;
}

// Input ---------------------------------------------------------------------------------------------------------------

void CMList::OnKeyDown(int key, bool) {
    const int last = GetRowCount() - 1;
    const int row = HasValidSelection() ? m_selectedRow : -1;
    const auto moveTo = [&](int target) {
        if (last >= 0)
            SelectRow(row < 0 && key != Key::End ? 0 : std::clamp(target, 0, last), SelectedBy::Keyboard);
    };
    switch (key) {
    case Key::Up:
        return moveTo(row - 1);
    case Key::Down:
        return moveTo(row + 1);
    case Key::PageUp:
        return moveTo(row - kRowsPerPageKey);
    case Key::PageDown:
        return moveTo(row + kRowsPerPageKey);
    case Key::Home:
        return moveTo(0);
    case Key::End:
        return moveTo(last);
    default:
        if ((key == Key::Insert && RequestInsert()) || (key == Key::Delete && row >= 0 && RequestDelete())) {
            Refresh();
            SetCurSel(std::min(row, GetRowCount() - 1));
        }
    }
}

bool CMList::PreTranslateMessage(const InputMessage& message) {
    // While the list has the capture, its scroll bar would otherwise never hear of the mouse.
    const bool isButton = message.kind == InputKind::LButtonDown || message.kind == InputKind::LButtonUp ||
                          message.kind == InputKind::LButtonDblClk;
    if (!isButton || !HasCapture())
        return false;
    for (CWnd* child : GetChildren()) {
        if (!child->GetWindowRect().Contains(message.screenPoint))
            continue;
        InputMessage passed = message;
        passed.kind = message.kind == InputKind::LButtonDblClk ? InputKind::LButtonDown : message.kind;
        passed.target = child;
        passed.point = child->ScreenToClient(message.screenPoint);
        DispatchInput(passed);
        return true;
    }
    return false;
}

void CMList::OnKillFocus(CWnd*) {
    RedrawRow(m_selectedRow);
    NotifyRow(CMListNotifyCode::LostFocus, m_selectedRow);
}

void CMList::OnLButtonDown(uint32_t, CPoint point) {
    if (!GetClientRect().Contains(point)) {
        NotifyRow(CMListNotifyCode::PressedOutside, -1);
        return;
    }
    // A floating list leaves the keyboard to the control that it belongs to.
    if (GetParent())
        SetFocus();
    m_pressPoint = point;
    m_pressedRow = HitTest(point.x, point.y);
    if (m_options & kRedrawOnPress)
        RedrawRow(m_pressedRow);
    if (m_pressedRow >= 0 && (m_pressedRow != m_selectedRow || (m_options & kSelectOnHover)))
        SelectRow(m_pressedRow, SelectedBy::Click);
}

void CMList::OnLButtonUp(uint32_t, CPoint) {
    const int row = std::exchange(m_pressedRow, -1);
    if (m_options & kRedrawOnPress)
        RedrawRow(row);
}

void CMList::OnLButtonDblClk(uint32_t keys, CPoint point) {
    const CWndHandle alive = this;
    NotifyMouse(CMListNotifyCode::DoubleClick, keys, point);
    if (alive)
        BeginEdit(kEditByDoubleClick, point.x, point.y);
}

void CMList::OnRButtonDown(uint32_t keys, CPoint point) {
    if (GetParent())
        SetFocus();
    m_rightPressRow = HitTest(point.x, point.y);
    NotifyMouse(CMListNotifyCode::RightButtonDown, keys, point);
}

void CMList::OnRButtonUp(uint32_t keys, CPoint point) {
    if (m_rightPressRow)
        NotifyMouse(CMListNotifyCode::RightButtonUp, keys, point);
}

void CMList::OnMouseMove(uint32_t keys, CPoint point) {
    if (!(keys & MouseKey::Left))
        OnLButtonUp(keys, point);
    if (m_pressedRow >= 0 && IsDragDistance(m_pressPoint, point))
        DragPressedRow();
    else if (m_options & (kHotTracking | kSelectOnHover))
        SetHotRow(HitTest(point.x, point.y));
}

bool CMList::OnMouseWheel(uint32_t, int delta, CPoint) {
    if (m_scrollBar.IsWindow())
        SetTopRow(m_scrollBar.GetPosAfter(WheelDeltaToRows(delta)));
    return m_scrollBar.IsWindow();
}

// Dragging ------------------------------------------------------------------------------------------------------------

void CMList::DragPressedRow() {
    const int row = m_pressedRow;
    OnLButtonUp(0, m_pressPoint);
    if (!NotifyRow(CMListNotifyCode::BeginDrag, row))
        return;
    const CWndHandle alive = this;
    m_draggedRow = row;
    DoDragDrop(*this, {}, DropEffect::Copy | DropEffect::Move);
    if (alive)
        m_draggedRow = -1;
}

void CMList::SetDropRow(int row) {
    if (std::exchange(m_dropRow, row) != row)
        Invalidate();
}

void CMList::DrawDropMark(CDC& dc) {
    if (m_dropRow < 0)
        return;
    const std::optional<CRect> previous = RowRect(m_dropRow - 1);
    const int y = previous ? previous->bottom : 1;
    dc.InvertRect({0, y - 1, GetClientRect().right, y + 1});
}

uint32_t CMList::OnDragOver(const CDataObject&, uint32_t keys, CPoint point) {
    const CRowStack rows = GetRowStack();
    SetDropRow(m_draggedRow >= 0 && rows.area.Contains(point) ? rows.GetInsertPosAt(point.y) : -1);
    return m_dropRow < 0 ? DropEffect::None : ChooseDropEffect(keys, DropEffect::Copy | DropEffect::Move);
}

bool CMList::OnDrop(const CDataObject&, uint32_t effect, CPoint) {
    CMListNotify record;
    record.targetRow = m_dropRow;
    record.move = effect == DropEffect::Move;
    SetDropRow(-1);
    const bool done = Notify(record, CMListNotifyCode::RowDropped, m_draggedRow) != 0;
    Refresh();
    if (done)
        SetCurSel(record.targetRow - (record.move && record.row < record.targetRow));
    return done;
}
