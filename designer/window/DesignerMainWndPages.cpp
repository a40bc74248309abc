// The main window's operations on pages.

#include "designer/base/ActionMenu.h"
#include "designer/base/DesignerHelpers.h"
#include "designer/dialogs/LayoutAttrDlg.h"
#include "designer/window/DesignerMainWnd.h"

void CDesignerMainWnd::SelectPage(int index) {
    ReturnToSelectTool();
    m_currentPage = std::clamp(index, 0, m_library.GetPageCount() - 1);
    LoadPlaySettings();
    TellPanels([this](IDesignerPanel& panel) { panel.ShowPage(m_currentPage); });
    UpdatePageBars(GetCurrentPage());
}

void CDesignerMainWnd::PagesChanged(int pageToSelect) {
    if (m_library.GetPageCount() == 0)
        m_library.InsertNewPage(0);
    m_currentPage = std::clamp(pageToSelect, 0, m_library.GetPageCount() - 1);
    TellPanels(&IDesignerPanel::RefreshPages);
    SelectPage(m_currentPage);
}

void CDesignerMainWnd::InsertPageAt(int index) {
    ReturnToSelectTool();
    PagesChanged(m_library.InsertNewPage(index));
}

void CDesignerMainWnd::DeletePage(int index) {
    ReturnToSelectTool();
    const CDesignPage* page = m_library.GetPage(index);
    if (!page || (!page->IsEmpty() && !AskWarningYesNo(this, Format("Delete Picture\n%s?", page->Info().name))))
        return;
    UpdatePageBars(nullptr);
    m_library.RemovePage(index);
    PagesChanged(m_currentPage);
}

void CDesignerMainWnd::RemoveEmptyPagesAtEnd() {
    ReturnToSelectTool();
    UpdatePageBars(nullptr);
    for (int last = m_library.GetPageCount() - 1; last > 0 && m_library.GetPage(last)->IsEmpty(); --last)
        m_library.RemovePage(last);
    PagesChanged(m_currentPage);
}

void CDesignerMainWnd::EditPageAttributes(int index) {
    ReturnToSelectTool();
    CDesignPage* page = m_library.GetPage(index);
    if (!page)
        return;
    GfxPageInfo& info = page->Info();
    CLayoutAttrDlg dialog;
    dialog.m_name = info.name;
    dialog.m_metadata = info.metadata;
    if (dialog.RunModal(this) != kIdOk || (dialog.m_name == info.name && dialog.m_metadata == info.metadata))
        return;
    info.name = dialog.m_name;
    info.metadata = dialog.m_metadata;
    page->MarkChanged();
    TellPanels(&IDesignerPanel::RefreshPages);
}

void CDesignerMainWnd::LoadPlaySettings() {
    g_LayoutFx = GetCurrentPage()->Info().settings;
    TellPanels(&IDesignerPanel::ShowPlaySettings);
}

void CDesignerMainWnd::StorePlaySettings() {
    GetCurrentPage()->Info().settings = g_LayoutFx;
    GetCurrentPage()->MarkChanged();
    TellPanels(&IDesignerPanel::RefreshPages);
}

void CDesignerMainWnd::OnPageNotify(const PageNotify& record) {
    switch (PageNotify::Code(record.code)) {
    case PageNotify::kPlaySettingsChanged:
        return LoadPlaySettings();
    case PageNotify::kPagesChanged:
    case PageNotify::kPagesReordered:
        return PagesChanged(m_currentPage);
    case PageNotify::kShowPage:
    case PageNotify::kPageChosen:
        if (record.page >= 0 && record.page != m_currentPage)
            SelectPage(record.page);
        return;
    case PageNotify::kNewPage:
        return InsertPageAt(-1);
    case PageNotify::kEditAttributes:
        return EditPageAttributes(record.page);
    case PageNotify::kDeletePage:
        return DeletePage(record.page);
    case PageNotify::kContextMenu:
        return ShowPageMenu(record.page);
    }
}

void CDesignerMainWnd::ShowPageMenu(int index) {
    CActionMenu menu;
    menu.Add("Insert NEW", [&] { InsertPageAt(index); });
    if (index >= 0) {
        menu.AddSeparator();
        menu.Add("Set layout attributtes", [&] { EditPageAttributes(index); });
        menu.Add("Delete Picture", [&] { DeletePage(index); });
    }
    menu.Track(GetCursorPos());
}
