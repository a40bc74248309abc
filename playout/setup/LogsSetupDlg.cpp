#include "playout/setup/LogsSetupDlg.h"

#include "media/core/MediaLog.h"
#include "playout/app/Logs.h"
#include "playout/app/MainIni.h"
#include "playout/setup/SetupCommands.h"
#include "playout/setup/ValueMenu.h"
#include "playout/window/PlayoutMainWnd.h"

namespace {

constexpr NamedValue EngineLogLevels[] = {
    {"Disabled", kSourceLogDisabled},
    {"Error", kSourceLogError},
    {"Warning", kSourceLogWarning},
    {"Info", kSourceLogInfo},
};

} // namespace

void CLogsSetupDlg::CreateControls() {
    AddCheckBox(kSystem, "System logs", {4, 4, 160}, m_systemLog);
    AddCheckBox(kUser, "User logs", {4, 24, 160}, m_userLog);
    AddLabel("Engine logs", {4, 48, 60});
    m_levels.Create(Style::TabChild, {68, 48, 190, 68}, this, kLevel);
    int selected = -1;
    for (const NamedValue& level : EngineLogLevels) {
        const int index = m_levels.AddString(level.name, level.value);
        if (level.value == m_engineLevel)
            selected = index;
    }
    m_levels.SetCurSel(selected);
}

void CLogsSetupDlg::OnOK() {
    m_systemLog = IsDlgButtonChecked(kSystem);
    m_userLog = IsDlgButtonChecked(kUser);
    if (m_levels.GetCurSel() >= 0)
        m_engineLevel = int(m_levels.GetItemData(m_levels.GetCurSel()));
    EndDialog(kIdOk);
}

void EditLogs(CPlayoutMainWnd& window) {
    CLogsSetupDlg dialog;
    dialog.m_systemLog = g_SystemLogOn;
    dialog.m_userLog = g_UserLogOn;
    dialog.m_engineLevel = g_SourceLogLevel;
    if (dialog.RunModal(&window) != kIdOk)
        return;
    g_SystemLogOn = dialog.m_systemLog;
    g_UserLogOn = dialog.m_userLog;
    g_SourceLogLevel = dialog.m_engineLevel;
    WriteMainIniInt("Logs", "System", dialog.m_systemLog);
    WriteMainIniInt("Logs", "User", dialog.m_userLog);
    WriteMainIniInt("Logs", "XPL", dialog.m_engineLevel);
}
