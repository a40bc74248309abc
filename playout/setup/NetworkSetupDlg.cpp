#include "playout/setup/NetworkSetupDlg.h"

#include "platform/window/Application.h"
#include "playout/app/MainIni.h"
#include "playout/app/Options.h"
#include "playout/setup/SetupCommands.h"
#include "playout/window/PlayoutMainWnd.h"

namespace {

// Leaves room for the two ports behind it.
constexpr int kHighestPort = 65533;

bool RestartServers(CNetServers& servers, bool enabled, int port) {
    servers.Stop();
    return !enabled || servers.Start(port);
}

// The servers post their error boxes; this returns when those have been answered.
void WaitForErrorBoxes(CWnd& window) {
    const auto answered = std::make_shared<bool>(false);
    window.Post([answered] { *answered = true; });
    RunMessageLoop([&] { return window.IsWindow() && !*answered; });
}

} // namespace

void CNetworkSetupDlg::CreateControls() {
    AddSwitch(kEnable, "Enable server", {24, 8, 120}, m_enabled);
    AddLabel("Port:", {24, 36, 40}, kRightLabel);
    AddEdit(kPort, QString::number(m_port), {68, 36, 48}, EditStyle::Number | EditStyle::Center);
}

void CNetworkSetupDlg::OnOK() {
    const int port = GetDlgItemInt(kPort);
    if (port < 1 || port > kHighestPort)
        return Refuse(kPort);
    m_enabled = IsDlgButtonChecked(kEnable);
    m_port = port;
    EndDialog(kIdOk);
}

void EditNetwork(CPlayoutMainWnd& window) {
    CNetworkSetupDlg dialog;
    dialog.m_enabled = g_NetServerOn;
    dialog.m_port = g_NetServerPort;
    while (true) {
        if (dialog.RunModal(&window) != kIdOk ||
            (dialog.m_enabled == g_NetServerOn && dialog.m_port == g_NetServerPort))
            return;
        if (RestartServers(window.GetNetServers(), dialog.m_enabled, dialog.m_port))
            break;
        RestartServers(window.GetNetServers(), g_NetServerOn, g_NetServerPort);
        WaitForErrorBoxes(window);
    }
    g_NetServerOn = dialog.m_enabled;
    g_NetServerPort = dialog.m_port;
    WriteMainIniInt("Net.Server", "On", g_NetServerOn);
    WriteMainIniInt("Net.Server", "Port", g_NetServerPort);
    window.UpdateConnectionFields();
}
