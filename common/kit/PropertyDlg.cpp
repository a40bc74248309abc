#include "common/kit/PropertyDlg.h"

#include "common/kit/MkButton.h"

CMPropertyDlg::CMPropertyDlg(QString caption) : m_caption(std::move(caption)) {
    m_clientSize = {640, 400};
}

void CMPropertyDlg::OnInitDialog() {
    SetWindowText(m_caption.isEmpty() ? "Properties" : m_caption);
    const CRect client = GetClientRect();
    m_tree.m_options = CxTree::kHideRoot | CxTree::kHeader;
    m_tree.SetRoot(m_root);
    m_tree.Create(this, kTree, client.Deflated(0, 0, 0, 28));
    m_tree.AddColumn(CMPropertyTree::kName, "Property", ColumnFormat::Left, 160);
    m_tree.AddColumn(CMPropertyTree::kValue, "Value", ColumnFormat::Center, 92);
    m_tree.AddColumn(CMPropertyTree::kHelp, "Help", ColumnFormat::Left, 328);
    m_tree.AddColumn(CMPropertyTree::kInfo, "Info", ColumnFormat::Left, 40);

    CreateOkCancelButtons();
    CreateMkButton("Reset", Style::TabChild, (client.right - 48) / 2, client.bottom - 24, 48, 20, this, kReset);
    BindCommand(kReset, [this] {
        m_tree.CommitEdit();
        m_root.ResetTree();
        m_tree.Refresh();
    });
}

void CMPropertyDlg::OnOK() {
    m_tree.CommitEdit();
    CWDlgClass::OnOK();
}
