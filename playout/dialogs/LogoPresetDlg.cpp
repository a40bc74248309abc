#include "playout/dialogs/LogoPresetDlg.h"

#include "playout/app/MessageBoxes.h"

CLogoPresetDlg::CLogoPresetDlg(LogoPreset preset, QStringList otherNames)
    : CEditDlg("Preset logo setup", {294, 112}), m_preset(std::move(preset)), m_otherNames(std::move(otherNames)) {}

void CLogoPresetDlg::CreateControls() {
    AddLabel("Preset name", {4, 4, 68, 20});
    AddEdit(kName, m_preset.name, {74, 4, GetWidth() - 77, 20});
    AddLabel("Logo layer", {4, 28, 68, 20});
    AddPathField(kFile, m_preset.file, {74, 28, GetWidth() - 131, 20});
    AddButton(kBrowse, "Browse", {GetWidth() - 54, 28, 50, 20}, [this] { BrowseForLayout(kFile); });
    AddLabel("Target plane", {4, 52, 68, 20});
    AddPlaneButton(kPlane, m_preset.plane, {74, 52, 70, 20});
}

void CLogoPresetDlg::OnOK() {
    m_preset.name = GetDlgItemText(kName);
    m_preset.file = GetDlgItemText(kFile);
    if (m_preset.name.isEmpty())
        ShowErrorBox(this, "The preset name can not be empty!");
    else if (m_otherNames.contains(m_preset.name))
        ShowErrorBox(this, "There already exist a preset with the same name!");
    else
        return EndDialog(kIdOk);
    GotoDlgCtrl(GetDlgItem(kName));
}
