#include "playout/record/RecUdpPage.h"

#include "playout/record/OptionSheet.h"

void CRecUdpPage::CreateControls() {
    AddLabel("Address", {4, 4, 48});
    AddLiveEdit(kAddress, {}, {54, 4, 162}, EditStyle::Left, [this] {
        m_profile.udpAddress = GetDlgItemText(kAddress).trimmed();
        ReportChange();
    });
    AddLabel("Port", {4, 26, 48});
    AddLiveEdit(kPort, {}, {54, 26, 56}, EditStyle::Number, [this] {
        m_profile.udpPort = GetDlgItemInt(kPort);
        ReportChange();
    });
    AddButton(kSetup, "Setup", {54, 48, 56}, [this] { EditUdpOptions(); });
    ShowProfile();
}

void CRecUdpPage::ShowProfile() {
    ShowText(kAddress, m_profile.udpAddress);
    ShowNumber(kPort, m_profile.udpPort);
}

void CRecUdpPage::EditUdpOptions() {
    // -1 leaves the choice to the system.
    constexpr int kMost = std::numeric_limits<int>::max();
    CMPropertyDlg sheet("Setup UDP");
    CMPropertyItem& group = *sheet.GetRoot().AddGroup("UDP");
    group.AddIntItemEx("buffer_size", -1, -1, -1, kMost, 0, "set packet buffer size in bytes");
    group.AddStringItem("localaddr", {}, 0, "choose local IP address");
    group.AddIntItemEx("pkt_size", 1316, 1316, 188, 65507, 0, "set size of UDP packets");
    group.AddIntItemEx("reuse", -1, -1, -1, 1, 0, "explicitly allow or disallow reusing UDP sockets");
    group.AddIntItemEx("broadcast", 0, 0, 0, 1, 0, "explicitly allow or disallow broadcast destination");
    group.AddIntItemEx("ttl", 16, 16, 0, 255, 0, "set the time to live value (for multicast only)");
    if (EditOptions(sheet, this, {}, m_profile.udpOptions))
        ReportChange();
}
