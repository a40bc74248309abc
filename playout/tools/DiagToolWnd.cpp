#include "playout/tools/DiagToolWnd.h"

#include "common/foundation/Format.h"
#include "common/kit/ControlHelpers.h"
#include "platform/system/Clock.h"
#include "playout/app/CommandMenu.h"
#include "playout/view/TransportButtons.h"
#include "playout/window/PlayoutMainWnd.h"

#include <random>

namespace {

constexpr int kTickMs = 500;
constexpr int kRandomPeriodRange = 20; // a random wait is 0 to 19 s
constexpr int kPeriods[] = {1, 3, 5, 7, 10, 15, 20};

// The transport buttons that the tool presses.
constexpr int kCommands[] = {
    CTransportButtons::kPlay, CTransportButtons::kPause, CTransportButtons::kStop,   CTransportButtons::kNext,
    CTransportButtons::kJump, CTransportButtons::kCue,   CTransportButtons::kStopCue,
};

QString PeriodText(int period) {
    return period < 0 ? QString("Random") : Format("%d sec period", period);
}

} // namespace

CDiagToolWnd::CDiagToolWnd(CPlayoutMainWnd& window, std::function<int(int)> random)
    : m_window(window), m_random(std::move(random)) {
    m_clientSize = {320, 200};
    m_style = Style::SizableDialog;
    m_exStyle = ExStyle::ToolWindow;
    if (!m_random) {
        m_random = [engine = std::minstd_rand(std::random_device()())](int range) mutable {
            return std::uniform_int_distribution<int>(0, range - 1)(engine);
        };
    }
}

CDiagToolWnd::~CDiagToolWnd() {
    DestroyWindow();
    g_DiagToolOpen = false;
}

void CDiagToolWnd::OnInitDialog() {
    SetWindowText("Test and diagnostics tool");
    g_DiagToolOpen = true;
    CreateButtonControl("GUI Play cmd", Style::TabChild | ButtonStyle::CheckBox, 4, 4, 96, 18, this, kPlayCommands);
    CreateButtonControl(PeriodText(m_period), Style::TabChild, 104, 4, 96, 18, this, kPeriod);
    CheckDlgButton(kPlayCommands, m_playCommands);
    BindCommand(kPlayCommands, [this] { SetPlayCommands(!m_playCommands); });
    BindCommand(kPeriod, [this] { ChoosePeriod(); });
    if (m_playCommands)
        SetTimer(kTickTimer, kTickMs);
}

void CDiagToolWnd::OnDestroy() {
    KillTimer(kTickTimer);
    g_DiagToolOpen = false;
    CWDlgClass::OnDestroy();
}

void CDiagToolWnd::OnClose() {
    if (m_closing)
        m_closing(*this);
    CWDlgClass::OnClose();
}

void CDiagToolWnd::ChoosePeriod() {
    CCommandMenu menu;
    for (const int period : kPeriods)
        menu.AddRadio(PeriodText(period), period == m_period, [this, period] { SetPeriod(period); });
    menu.AddSeparator();
    menu.AddCheck("Random", m_period < 0, [this] { SetPeriod(kRandomPeriod); });
    if (CWnd* button = GetDlgItem(kPeriod))
        menu.RunUnder(*button);
}

void CDiagToolWnd::SetPeriod(int seconds) {
    m_period = seconds;
    SetDlgItemText(kPeriod, PeriodText(m_period));
}

void CDiagToolWnd::SetPlayCommands(bool on) {
    m_playCommands = on;
    CheckDlgButton(kPlayCommands, on);
    if (!on) {
        KillTimer(kTickTimer);
    } else if (!HasTimer(kTickTimer)) {
        m_lastCommand.reset();
        SetTimer(kTickTimer, kTickMs);
    }
}

void CDiagToolWnd::OnTimer(int id) {
    if (id == kTickTimer && m_playCommands)
        Tick(GetLocalTimeMs() / 1000);
}

void CDiagToolWnd::Tick(int64_t nowSeconds) {
    if (!m_playCommands)
        return;
    if (!m_lastCommand)
        m_lastCommand = nowSeconds;
    const int period = m_period < 0 ? m_random(kRandomPeriodRange) : m_period;
    if (*m_lastCommand + period > nowSeconds)
        return;
    m_lastCommand = nowSeconds;
    PostRandomPlayCommand(m_window.GetShownPlaylist());
}

bool CDiagToolWnd::PostRandomPlayCommand(const CBlockItem* playlist) {
    ItemId chosen = 0;
    {
        if (!playlist)
            return false;
        const CItemLock lock(*playlist);
        if (playlist->GetChildCount() == 0)
            return false;
        chosen = playlist->GetItem(m_random(playlist->GetChildCount()))->GetId();
    }
    m_window.SelectItemById(chosen, true);
    const int command = kCommands[m_random(static_cast<int>(std::size(kCommands)))];
    m_window.PostCommand(command);
    return true;
}
