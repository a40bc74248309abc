#include "designer/pages/PropertyPage.h"

#include "designer/editor/KTZEditor.h"

void CPropertyPage::UpdateFromSelection(CSelection* selection) {
    m_selection = selection;
    if (IsWindow())
        ReadSelection();
}

const CSelection& CPropertyPage::GetSelection() const {
    static const CSelection nothing;
    return m_selection ? *m_selection : nothing;
}

bool CPropertyPage::IsGroupMember(const CGfxObject* object) {
    const CDesignPage* page = GetCurrentPage();
    return page && object && FindObjectIndex(page->GetObjects(), object) < 0;
}

void CPropertyPage::FinishDirectChange() {
    if (CDesignPage* page = GetCurrentPage())
        page->MarkChanged();
    if (CKTZEditor* editor = GetEditorWnd())
        editor->Refresh();
}
