#include "playout/setup/ProgramSetupDlg.h"

#include "common/foundation/Text.h"
#include "playout/app/MainIni.h"
#include "playout/app/Options.h"
#include "playout/setup/SetupCommands.h"
#include "playout/window/PlayoutMainWnd.h"

void CProgramSetupDlg::CreateControls() {
    AddLabel("Channel name", {4, 4, 80});
    AddEdit(kName, m_channelName, {86, 4, 194});
    AddLabel("Warnings", {4, 28, 80});
    AddCheckBox(kWarnings, "Display warnings in dialog", {86, 28, 194}, m_displayWarnings);
}

void CProgramSetupDlg::OnOK() {
    m_channelName = WcsLcpy(GetDlgItemText(kName), kNameCapacity);
    m_displayWarnings = IsDlgButtonChecked(kWarnings);
    EndDialog(kIdOk);
}

void EditProgramSetup(CPlayoutMainWnd& window) {
    CProgramSetupDlg dialog;
    dialog.m_channelName = g_ChannelName;
    dialog.m_displayWarnings = g_DisplayWarnings;
    if (dialog.RunModal(&window) != kIdOk)
        return;
    if (ChangeOption("Program.Channel.Name", g_ChannelName, dialog.m_channelName))
        window.ApplyChannelName();
    ChangeOption("Display.Warnings", g_DisplayWarnings, dialog.m_displayWarnings);
}
