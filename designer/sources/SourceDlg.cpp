#include "designer/sources/SourceDlg.h"

#include "common/kit/ControlHelpers.h"
#include "common/kit/WndLayout.h"
#include "designer/base/FileChoice.h"

FileFilters GetXmlFileFilters() {
    return {{"Xml files", "*.xml"}, {"All Files (*.*)", "*.*"}};
}

void PlaceOkCancelButtons(CWnd& dialog) {
    CWndLayout layout(&dialog);
    layout.AddItem(kIdCancel, 4, layout.GetHeight() - 24, 48, 20);
    layout.AddItem(kIdOk, layout.GetWidth() - 52, layout.GetHeight() - 24, 48, 20);
}

void CSourceDlg::OnInitDialog() {
    SetWindowText("Edit");
    CreateStaticControl("Source", Style::VisibleChild | StaticStyle::VCenter, 4, 4, 44, 16, this);
    CreateMkButton({}, Style::TabChild, 52, 4, 44, 16, this, kModeButton);
    CreateMkButtonUnsized({}, Style::TabChild | ButtonStyle::Left, this, kPathButton);
    m_tabs.Create(Style::VisibleChild, GetClientRect(), this, kTabs);
    CreateOkCancelButtons();
}

void CSourceDlg::OnSize(int width, int height) {
    CWndLayout layout(this);
    layout.AddItem(kPathButton, 96, 4, width - 100, 16);
    layout.AddItem(kTabs, 4, 22, width - 8, height - 50);
    PlaceOkCancelButtons(*this);
}

void CSourceDlg::OnDestroy() {
    m_tabs.DestroyPages();
    CWDlgClass::OnDestroy();
}

bool CSourceDlg::PreTranslateMessage(const InputMessage& message) {
    if (!message.IsKeyDown(Key::Return) || !(message.modifiers & Modifier::Ctrl))
        return CWDlgClass::PreTranslateMessage(message);
    OnOK();
    return true;
}

void CSourceDlg::ShowSource(const QString& mode, const QString& path) {
    SetDlgItemText(kModeButton, mode);
    SetDlgItemText(kPathButton, path);
}

bool CSourceDlg::AskXmlPath() {
    return AskOpenFileName(m_path, GetXmlFileFilters(), this, FolderSlot::XmlImport);
}

void CXmlSourceDlg::OnInitDialog() {
    CSourceDlg::OnInitDialog();
    ReadSource();
    m_tabs.AddStaticPage(&m_bindingPanel, "XML Setup", kXmlPage);
    BindCommand(kPathButton, [this] {
        if (AskXmlPath())
            ReadSource();
    });
}

void CXmlSourceDlg::ReadSource() {
    ShowSource("XML", m_path);
    m_bindingPanel.SetSourceFile(m_path);
}
