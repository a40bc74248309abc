#include "playout/dialogs/EventDialogs.h"

#include "common/foundation/Format.h"
#include "common/foundation/NumberText.h"
#include "common/kit/ControlHelpers.h"
#include "platform/system/Socket.h"
#include "platform/window/Application.h"

#include <thread>

namespace {

constexpr int kComPortGpi = 1;
constexpr int kGpiLineBits = 2;
constexpr int kHighestPort = 65535;

int DecodeGpiLineAction(int32_t bits) {
    const int action = bits & 3;
    return action == 3 ? 0 : action;
}

} // namespace

// Graphics ------------------------------------------------------------------------------------------------------------

CCgEventDlg::CCgEventDlg(CCgEvent& event)
    : CEditDlg("Set CG event", {294, 92}), m_event(event), m_plane(event.GetPlane()) {}

void CCgEventDlg::CreateControls() {
    if (HasFile()) {
        AddEdit(kFile, m_event.GetFileName(), {4, 4, GetWidth() - 40, 18},
                EditStyle::AutoHScroll | EditStyle::ReadOnly);
        AddButton(kBrowse, "...", {GetWidth() - 36, 4, 32, 18}, [this] { BrowseForLayout(kFile); });
        if (m_event.GetFileName().isEmpty())
            PostCommand(kBrowse);
    }
    AddLabel("Target plane", {4, 30, 70, 18});
    AddPlaneButton(kPlane, m_plane, {78, 30, 60, 18});
}

void CCgEventDlg::OnOK() {
    m_event.SetPlane(m_plane);
    if (HasFile())
        m_event.SetFile(GetDlgItemText(kFile));
    EndDialog(kIdOk);
}

// Tones ---------------------------------------------------------------------------------------------------------------

CDtmfToneDlg::CDtmfToneDlg(CDtmfToneEvent& event) : CDtmfKeysDlg("Set DTMF tone", {208, 192}), m_event(event) {}

void CDtmfToneDlg::CreateControls() {
    AddLabel("DTMF tone", {4, 4, 78, 18});
    AddKeysEdit(kKeys, m_event.GetCommand(), {84, 4, 120, 18});
    m_mask = uint32_t(m_event.GetAudioMask());
    AddChannelButtons(kAllChannels, "ALL", 30, m_mask, [this](uint32_t bit) { m_mask ^= bit; });
}

void CDtmfToneDlg::OnOK() {
    m_event.SetCommand(GetDlgItemText(kKeys));
    m_event.SetAudioMask(int32_t(m_mask));
    EndDialog(kIdOk);
}

// GPI -----------------------------------------------------------------------------------------------------------------

CGpiOutEventDlg::CGpiOutEventDlg(CGpiOutEvent& event)
    : CEditDlg("Set GPI Out event", {294, 96}), m_event(event), m_dtr(DecodeGpiLineAction(event.GetGpiMask())),
      m_rts(DecodeGpiLineAction(event.GetGpiMask() >> kGpiLineBits)) {}

void CGpiOutEventDlg::CreateControls() {
    const QStringList actions = {"Nothing", "Set", "Clear"};
    AddLabel("Event description", {140, 26, GetWidth() - 144, 18});
    AddEdit(kDescription, m_event.GetGpiNote(), {140, 48, GetWidth() - 144, 18});
    AddLabel("Gpi type", {4, 4, 66, 18});
    AddButton(kType, "COM", {72, 4, 60, 18}, {});
    AddLabel("Gpi 1 (DTR)", {4, 26, 66, 18});
    AddChoiceButton(kDtr, m_dtr, actions, {72, 26, 60, 18});
    AddLabel("Gpi 2 (RTS)", {4, 48, 66, 18});
    AddChoiceButton(kRts, m_rts, actions, {72, 48, 60, 18});
}

void CGpiOutEventDlg::OnOK() {
    m_event.SetEventPlane(kComPortGpi);
    m_event.SetGpiMask(m_dtr | m_rts << kGpiLineBits);
    m_event.SetGpiNote(GetDlgItemText(kDescription));
    EndDialog(kIdOk);
}

// TCP -----------------------------------------------------------------------------------------------------------------

CTcpEventDlg::CTcpEventDlg(CTcpEvent& event) : CEditDlg("Set TCP Event", {300, 192}), m_event(event) {}

void CTcpEventDlg::CreateControls() {
    constexpr uint32_t kCommandStyle = Style::TabChild | Style::HScroll | Style::VScroll | EditStyle::MultiLine |
                                       EditStyle::WantReturn | EditStyle::AutoHScroll;
    const QString& address = m_event.GetAddress();
    AddLabel("Address", {4, 4, 43, 20});
    CreateEditControl(address.section(':', 0, 0), Style::TabChild, 48, 4, 118, 20, this, kAddress);
    AddLabel("Port", {170, 4, 24, 20}, StaticStyle::VCenter | StaticStyle::Center);
    CreateEditControl(QString::number(ParseInt(address.section(':', 1))),
                      Style::TabChild | EditStyle::Number | EditStyle::Center, 198, 4, 50, 20, this, kPort);
    AddLabel("Command", {4, 32, 60, 16}, StaticStyle::Left);
    CreateEditControl(m_event.GetCommand(), kCommandStyle, 4, 48, GetWidth() - 8, GetHeight() - 76, this, kCommand);
}

// A name server may take many seconds, during which the window thread has to go on feeding the player.
bool CTcpEventDlg::CanResolve(const QString& host) {
    std::optional<bool> found;
    const std::jthread resolver([&found, host, window = GetHandle()] {
        window.Post([&found, answer = ResolveHostAddress(host).has_value()] { found = answer; });
    });
    const CWaitCursor waitCursor;
    EnableWindow(false);
    RunMessageLoop([&] { return !found && IsWindow(); });
    EnableWindow(true);
    return found.value_or(false);
}

void CTcpEventDlg::OnOK() {
    const QString host = GetDlgItemText(kAddress);
    const int port = GetDlgItemInt(kPort);
    if (host.isEmpty())
        return Refuse(kAddress);
    if (port < 1 || port > kHighestPort)
        return Refuse(kPort);
    if (!CanResolve(host))
        return Refuse(kAddress);
    m_event.SetAddress(Format("%s:%d", host, port));
    m_event.SetCommand(GetDlgItemText(kCommand));
    EndDialog(kIdOk);
}
