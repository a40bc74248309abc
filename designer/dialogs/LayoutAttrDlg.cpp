#include "designer/dialogs/LayoutAttrDlg.h"

#include "common/kit/ControlHelpers.h"

namespace {

enum ControlId { kName = 300, kMetadata };

} // namespace

void CLayoutAttrDlg::OnInitDialog() {
    constexpr uint32_t kLabel = Style::VisibleChild | StaticStyle::VCenter;
    const int width = m_clientSize.cx - 58;
    SetWindowText("Set layout attributtes");
    CreateStaticControl("Name", kLabel, 4, 4, 48, 18, this);
    CreateEditControl(m_name, Style::TabChild | EditStyle::AutoHScroll, 54, 4, width, 18, this, kName);
    CreateStaticControl("Metadata", kLabel, 4, 26, 48, 18, this);
    CreateEditControl(m_metadata, Style::TabChild | Style::VScroll | EditStyle::MultiLine, 54, 26, width,
                      m_clientSize.cy - 54, this, kMetadata);
    CreateOkCancelButtons();
    SetKeyTables(std::vector<int>{kName, kMetadata, kIdOk});
    GotoDlgCtrl(GetDlgItem(kName));
}

void CLayoutAttrDlg::OnOK() {
    m_name = GetDlgItemText(kName);
    m_metadata = GetDlgItemText(kMetadata);
    CWDlgClass::OnOK();
}
