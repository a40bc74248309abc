#include "common/kit/TabContainer.h"

uint32_t CMTabContainer::GetUpdateMessage() {
    static const uint32_t message = RegisterWindowMessage("CMTabCtrlSmManager:Update");
    return message;
}

void CMTabContainer::BroadcastUpdate(intptr_t wParam, intptr_t lParam) {
    for (int index = 0; index < GetTabCount(); ++index)
        if (CWnd* page = GetPage(index))
            page->SendMessage(GetUpdateMessage(), wParam, lParam);
}

intptr_t CMTabContainer::WindowProc(uint32_t message, intptr_t wParam, intptr_t lParam) {
    if (message == GetUpdateMessage())
        BroadcastUpdate(wParam, lParam);
    return CMTabCtrlSm::WindowProc(message, wParam, lParam);
}

void CMTabContainer::AddPage(CWDlgClass* page, const QString& title, int id) {
    InsertPage(GetTabCount(), page, PageKind::Dialog, title, id);
}

void CMTabContainer::AddStaticPage(CWnd* page, const QString& title, int id) {
    InsertPage(GetTabCount(), page, PageKind::Static, title, id);
}

void CMTabContainer::AddNestedTabs(CMTabCtrlSm* page, const QString& title, int id) {
    InsertPage(GetTabCount(), page, PageKind::NestedTabs, title, id);
}

void CMTabContainer::InsertPage(int index, CWnd* page, PageKind kind, const QString& title, int id) {
    Insert(index, {.text = title, .id = id, .kind = kind, .page = page});
    if (GetTabCount() > 1)
        PositionPage();
    else if (IsWindow())
        SelectTab(0, true);
    else
        MarkSelected(0);
}

CWnd* CMTabContainer::GetPage(int index) const {
    const Tab* tab = GetTab(index, true);
    return tab ? tab->page : nullptr;
}

void CMTabContainer::RemoveTab(int index) {
    if (!GetTab(index, true))
        return;
    const bool wasSelected = index == GetSelection(true);
    if (wasSelected)
        CanSelect(-1);
    Erase(index);
    if (wasSelected && HasValidSelection())
        OnSelChanged(GetSelection(true));
}

void CMTabContainer::DestroyPages() {
    if (!HasFlag(TabFlag::OwnerPages))
        for (int index = 0; index < GetTabCount(); ++index)
            if (CWnd* page = GetPage(index))
                page->DestroyWindow();
    DeleteAllTabs();
}

bool CMTabContainer::CanSelect(int) {
    if (CWnd* page = GetPage(GetSelection(true))) {
        if (HasFlag(TabFlag::OwnerPages))
            page->ShowWindow(false);
        else
            page->DestroyWindow();
    }
    return true;
}

void CMTabContainer::OnSelChanged(int index) {
    ShowSelectedPage();
    CMTabCtrlSm::OnSelChanged(index);
}

void CMTabContainer::ShowSelectedPage() {
    const Tab* tab = GetTab(GetSelection(true), true);
    if (!IsWindow() || !tab || !tab->page)
        return;
    CWnd& page = *tab->page;
    if (!page.IsWindow() && !HasFlag(TabFlag::OwnerPages))
        CreatePageWindow(page, tab->kind);
    PositionPage();
    page.ShowWindow();
}

void CMTabContainer::CreatePageWindow(CWnd& page, PageKind kind) {
    const CRect rect = GetPageRect();
    if (auto* dialog = dynamic_cast<CWDlgClass*>(&page)) {
        dialog->m_style &= ~(Style::Popup | Style::Caption | Style::SysMenu | Style::ThickFrame);
        dialog->m_style |= Style::Child;
        dialog->m_windowSize = rect.Size();
        dialog->CreateDlgWindow(this, kPageId);
    } else if (auto* tabs = dynamic_cast<CMTabCtrlSm*>(&page)) {
        tabs->Create(Style::Child, rect, this, kPageId);
    } else {
        page.CreateWnd({}, Style::Child | (kind == PageKind::Static ? StaticStyle::Notify : 0), rect, this, kPageId);
    }
}

void CMTabContainer::PositionPage() {
    if (CWnd* page = IsWindow() ? GetPage(GetSelection(true)) : nullptr)
        page->MoveWindow(GetPageRect());
}

bool CMTabContainer::OnCreate() {
    CMTabCtrlSm::OnCreate();
    ShowSelectedPage();
    return true;
}

void CMTabContainer::OnSize(int width, int height) {
    CMTabCtrlSm::OnSize(width, height);
    PositionPage();
}
