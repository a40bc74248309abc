#include "common/dialogs/NameDlg.h"

#include "common/kit/ControlHelpers.h"

namespace {

enum ControlId { kPrompt = 300, kText = 310 };

} // namespace

void CNameDlg::OnInitDialog() {
    const int width = m_clientSize.cx - 8;
    SetWindowText(m_title);
    CreateStaticControl(m_prompt, Style::VisibleChild, 4, 2, width, 16, this, kPrompt);
    CEdit* edit = CreateEditControl(m_text, Style::TabChild | EditStyle::AutoHScroll, 4, 18, width, 20, this, kText);
    CreateOkCancelButtons();
    GotoDlgCtrl(edit);
    edit->ScrollCaret();
}

void CNameDlg::OnOK() {
    m_text = GetDlgItemText(kText);
    CWDlgClass::OnOK();
}
