#include "playout/dialogs/ExportListDlg.h"

using StartMode = ExportListSettings::StartMode;

void CExportListDlg::CreateControls() {
    AddChoiceButton(kFormat, g_ExportListSettings.format,
                    {"Export to Excell XML format (XLS)", "Export to Excell v2.1 format (XLS)"},
                    {6, 4, GetWidth() - 10, 18});
    AddLabel("Start time", {6, 30, 56, 18}, StaticStyle::Left);
    AddToggle(kFromDisplay, "From display", {6, 48, 96, 18}, [this] { SetStartMode(StartMode::FromDisplay); });
    AddToggle(kFromZero, "From zero", {6, 68, 96, 18}, [this] { SetStartMode(StartMode::FromZero); });
    AddToggle(kCustom, "Custom", {6, 88, 96, 18}, [this] { SetStartMode(StartMode::Custom); });
    m_customStart.Create(this, kCustomStart, CRect::FromSize(106, 88, 60, 18));
    m_customStart.SetTime(g_ExportListSettings.customStart);
    SetStartMode(g_ExportListSettings.startMode);
}

void CExportListDlg::SetStartMode(StartMode mode) {
    g_ExportListSettings.startMode = mode;
    CheckRadioButton(kFromDisplay, kCustom, kFromDisplay + int(mode));
    m_customStart.EnableWindow(mode == StartMode::Custom);
}

void CExportListDlg::OnOK() {
    ExportListSettings& settings = g_ExportListSettings;
    if (settings.startMode != StartMode::FromDisplay)
        settings.customStart = settings.startMode == StartMode::Custom ? m_customStart.GetTime() : 0;
    EndDialog(kIdOk);
}
