#include "designer/window/PageListPanel.h"

#include "common/kit/ControlHelpers.h"

namespace {

enum ControlId { kNewButton = 131, kAttributesButton, kDeleteButton, kSearch = 300, kList = 500, kToolBar = 1050 };

constexpr int kSearchTimer = 770;
constexpr int kSearchDelayMs = 400;
constexpr int kIconSize = 12;
constexpr int kToolBarHeight = kIconSize + 4;
constexpr int kSearchTop = kToolBarHeight + 1;
constexpr int kListTop = kSearchTop + 15;

} // namespace

bool CPageListPanel::OnCreate() {
    m_toolBar.m_buttonHeight = kToolBarHeight;
    m_toolBar.Create(this, "designer/page-commands.svg", kIconSize, kToolBar,
                     ToolBarFlag::Gradient | ToolBarFlag::OneLine);
    int image = 0;
    for (const PageNotify::Code code : {PageNotify::kNewPage, PageNotify::kEditAttributes, PageNotify::kDeletePage}) {
        const int id = kNewButton + image;
        m_toolBar.AddCheckButton(id, {}, image++);
        BindCommand(id, [this, code] { Report(code, GetSelectedRow()); });
    }

    CreateStaticControl("Search", Style::VisibleChild | StaticStyle::VCenter, 2, kSearchTop, 30, 14, this)
        ->SetFont(CFont::Small());
    CEdit* search = CreateEditControlStaticEdge({}, Style::TabChild | EditStyle::AutoHScroll, 34, kSearchTop, 64, 14,
                                                this, kSearch);
    search->SetFont(CFont::Small());
    BindCommand(kSearch, CommandCode::EditChange, [this, search] {
        if (search->HasFocus())
            SetTimer(kSearchTimer, kSearchDelayMs);
    });
    return m_list.Create(this, kList);
}

void CPageListPanel::RecalcLayout() {
    const CRect client = GetClientRect();
    m_toolBar.MoveWindow(0, 0, client.Width(), kToolBarHeight);
    m_list.MoveWindow(0, kListTop, client.Width(), client.Height() - kListTop);
}

void CPageListPanel::RefreshPages() {
    m_list.EnableNotify(false);
    m_list.ItemsChanged();
    m_list.EnableNotify(true);
    m_list.Refresh();
}

void CPageListPanel::ShowPage(int index) {
    m_shownPage = index;
    const int row = m_library.FilterPosOf(index);
    if (row != GetSelectedRow()) {
        m_list.EnableNotify(false);
        m_list.SelectOnly(row);
        m_list.EnableNotify(true);
    }
    EnablePageButtons();
}

void CPageListPanel::EnablePageButtons() {
    for (const int id : {kAttributesButton, kDeleteButton})
        m_toolBar.EnableButton(id, GetSelectedRow() >= 0);
}

void CPageListPanel::SendKey(int key) {
    DispatchInput({.kind = InputKind::KeyDown, .target = &m_list, .key = key});
}

void CPageListPanel::OnTimer(int id) {
    KillTimer(id);
    m_library.SetFilter(GetDlgItemText(kSearch));
    RefreshPages();
    ShowPage(m_shownPage);
}

void CPageListPanel::Report(PageNotify::Code code, int row) {
    PageNotify record;
    record.page = m_library.PageAtFilterPos(row);
    SendNotify(record, code);
}

intptr_t CPageListPanel::OnNotify(NotifyHeader& record) {
    const auto* event = record.As<CxListNotifyInfo>();
    if (!event)
        return 0;
    switch (event->code) {
    case CxListNotifyCode::SelectionChanged:
        EnablePageButtons();
        if (GetSelectedRow() >= 0)
            Report(PageNotify::kPageChosen, GetSelectedRow());
        return 0;
    case CxListNotifyCode::RightButtonUp:
        Report(PageNotify::kContextMenu, event->index);
        return 0;
    case CxListNotifyCode::ConfirmDelete:
        return 1;
    case CxListNotifyCode::DeleteRow:
        return DeleteRow(event->index);
    case CxListNotifyCode::CopyRow:
    case CxListNotifyCode::MoveRow:
        return DropRow(event->index, event->value, event->code == CxListNotifyCode::MoveRow);
    default:
        return 0;
    }
}

bool CPageListPanel::DeleteRow(int row) {
    const int count = m_library.GetPageCount();
    Report(PageNotify::kDeletePage, row);
    return m_library.GetPageCount() < count;
}

bool CPageListPanel::DropRow(int row, int targetRow, bool move) {
    const int source = m_library.PageAtFilterPos(row);
    const int target = m_library.PageAtFilterPos(targetRow); // none means the end
    if (source < 0)
        return false;
    if (move && source == target)
        return true;
    if (move)
        m_library.MovePage(source, target);
    else
        m_library.CopyPage(source, target);
    Report(PageNotify::kPagesReordered, row);
    return true;
}
