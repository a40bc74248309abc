#include "playout/dialogs/BlockNameDlg.h"

void CBlockNameDlg::CreateControls() {
    AddLabel("Name", {4, 14, 32, 20});
    AddEdit(kName, m_name, {38, 14, GetWidth() - 42, 20});
}

void CBlockNameDlg::OnOK() {
    m_name = GetDlgItemText(kName);
    EndDialog(kIdOk);
}
