#include "playout/window/PlayoutMainWnd.h"

#include "common/kit/WndLayout.h"
#include "playout/Extensions.h"
#include "playout/app/MessageBoxes.h"
#include "playout/app/Options.h"
#include "playout/app/Security.h"
#include "playout/engine/Engine.h"
#include "playout/engine/Logos.h"
#include "playout/engine/OnAirStatus.h"
#include "playout/model/Programs.h"
#include "playout/setup/OutputSetup.h"
#include "playout/setup/SecurityDialogs.h"

namespace {

enum MainControlId {
    kUpperCounterId = 412,
    kLowerCounterId = 413,
    kPagesId = 440,
    kMenuBarId = 1050,
    kStatusBarId = 1051,
};

using namespace ColumnFormat;

constexpr ListColumnDef kPlaylistColumns[] = {
    {ListColumn::Operation, "Op", Fixed, 38},
    {ListColumn::Graphics, "CG", Fixed, 38},
    {ListColumn::TimeToStart, "TTS", FixedCenter | Hidden, 50},
    {ListColumn::Start, "Start", FixedCenter | Hidden, 50},
    {ListColumn::End, "End", FixedCenter | Hidden, 50},
    {ListColumn::Length, "Length", FixedCenter, 68},
    {ListColumn::Name, "Name", Left, 240},
};

constexpr ListColumnDef kClipColumns[] = {
    {ListColumn::Index, "Idx", FixedCenter | Hidden, 32},
    {ListColumn::Operation, "Op", FixedCenter, 38},
    {ListColumn::Graphics, "CG", FixedCenter, 42},
    {ListColumn::TimeToStart, "TTS", FixedCenter, 50},
    {ListColumn::StartDate, "Start Date", FixedCenter | Hidden, 68},
    {ListColumn::Start, "Start", FixedCenter, 50},
    {ListColumn::End, "End", FixedCenter, 50},
    {ListColumn::Length, "Length", FixedCenter, 68},
    {ListColumn::RealStart, "Rls.Start", FixedCenter | Hidden, 50},
    {ListColumn::RealEnd, "Rls.End", FixedCenter | Hidden, 50},
    {ListColumn::Category, "Category", Hidden, 75},
    {ListColumn::Name, "Name", Left, 240},
    {ListColumn::TrimIn, "TrimIn", FixedCenter, 50},
    {ListColumn::TrimOut, "TrimOut", FixedCenter, 50},
    {ListColumn::Part, "Part", FixedCenter | Hidden, 32},
    {ListColumn::VideoStandard, "Video standard", FixedCenter | Hidden, 98},
    {ListColumn::VideoInfo, "Video info", FixedCenter, 98},
    {ListColumn::AudioInfo, "Audio info", FixedCenter, 56},
    {ListColumn::Path, "Path", Hidden, 240},
    {ListColumn::Note, "Note", Hidden, 200},
};

} // namespace

CPlayoutMainWnd::CPlayoutMainWnd()
    : CProgramView(g_MainProgram, {}),
      m_cmdServer({.getLayers = [] { return g_Compositor.get(); }, .requestClose = [this] { PostClose(); }}) {
    m_clientSize = {1008, 730};
    m_style = Style::MainWindow;
    g_MainWnd = this;
    AddMainWndExtensions(*this);
}

CPlayoutMainWnd::~CPlayoutMainWnd() {
    DestroyWindow();
    m_extensions.Clear();
    g_MainProgram.Clear();
    g_SchedulerProgram.Clear();
    g_MainWnd = nullptr;
}

// Controls ------------------------------------------------------------------------------------------------------------

void CPlayoutMainWnd::CreateControls() {
    m_menuBar.Create(this, kMenuBarId);
    m_menuBar.AddCheckButton(kSystemButton, "System");
    m_menuBar.AddSwitch(kScheduleButton, "Schedule");
    m_menuBar.AddCheckButton(kViewButton, "View");
    m_menuBar.AddCheckButton(kSettingsButton, "Settings");
    m_menuBar.AddCheckButton(kHelpButton, "Help", CMToolBarCtrl::kNoImage, ToolButtonFlag::AlignRight);

    m_clocks.Create();
    CreateViewControls({kPlaylistColumns, kClipColumns, "Main", kUpperCounterId, kLowerCounterId});
    m_transport[CTransportButtons::kClearCg].SetWindowText("Clear CG");
    m_pages.CreateAt(Style::Child, 0, 0, 600, CTransportButtons::kHeight, this, kPagesId);
    m_monitors.Open();
    // Last, since the layout waits for it.
    m_statusBar.Create(this, kStatusBarId);
    SetLogoHost([window = GetHandle()](std::function<void()> action) { window.Post(std::move(action)); },
                [this] { m_statusBar.UpdateLogoButtons(); });
    BindCommands();
}

void CPlayoutMainWnd::BindCommands() {
    BindCommand(CTransportButtons::kClearCg, [this] {
        LogCommand(CommandSource::Gui, "ClearCG");
        ClearAllGraphics();
    });
    BindCommand(COnAirClocks::kUpperCounterId, [this] { m_clocks.SaveCounterModes(); });
    BindCommand(COnAirClocks::kLowerCounterId, [this] { m_clocks.SaveCounterModes(); });
    BindCommand(COnAirClocks::kClockId, CommandCode::DoubleClicked, [this] { ShowPlayingItem(); });
    BindCommand(CMainStatusBar::kOutput, [this] { EditOutput(*this); });
    BindCommand(CMainStatusBar::kLock, [this] { ToggleOperatorLock(); });
}

void CPlayoutMainWnd::AddStatusPage(CWDlgClass& page, const QString& title) {
    page.m_backColor = m_pages.m_faceColor;
    m_pages.AddPage(&page, title);
}

void CPlayoutMainWnd::AddView(CProgramView& view) {
    m_views.push_back(&view);
    view.GetCounters().SetVideoStandard(g_VideoStandardId);
}

void CPlayoutMainWnd::LayoutChildren() {
    if (!m_statusBar.IsWindow())
        return;
    CWndLayout layout(this);
    constexpr int kBar = CPlayoutToolBar::kHeight;
    const int width = layout.GetWidth();
    const int band = m_monitors.GetBandHeight();
    const int console = layout.GetHeight() - kBar - CTransportButtons::kHeight;
    const bool big = m_monitors.GetPreviewMode() == MonitorMode::Big;

    layout.AddWnd(&m_menuBar, 0, 0, width, kBar);
    const int countersLeft = m_monitors.Layout(layout, kBar);
    m_clocks.Layout(layout, countersLeft, kBar, band, big);
    LayoutLists(layout, kBar + band, console);

    m_transport.Layout(layout, console);
    int pagesLeft = CTransportButtons::kWidth;
    if (big) {
        GetCounters().Layout(layout, countersLeft, kBar + CCounterPair::kHeight);
    } else {
        GetCounters().Layout(layout, pagesLeft, console);
        pagesLeft += CCounterPair::kWidth;
    }
    layout.AddWnd(&m_pages, pagesLeft, console, width - pagesLeft, CTransportButtons::kHeight, PosFlag::Show);
    layout.AddWnd(&m_statusBar, 0, layout.GetHeight() - kBar, width, kBar);
}

// Commands ------------------------------------------------------------------------------------------------------------

void CPlayoutMainWnd::ExitProgram() {
    if (IsPlayerIdle() && !AskSavePrograms())
        return;
    // Asked again, since the player may have been started during the questions.
    if (!IsPlayerIdle()) {
        ShowErrorBox(this, "Can not exit the program while the player is still running!");
        return;
    }
    m_toolWindows.SaveAll();
    SaveLogoSettings();
    EndDialog(kIdOk);
}

bool CPlayoutMainWnd::AskSavePrograms() {
    return std::ranges::all_of(m_views, &CProgramView::AskSaveProgram);
}

void CPlayoutMainWnd::ToggleOperatorLock() {
    const uint32_t guard = g_OperatorLocked ? kPasswordForUnlock : kPasswordForLock;
    if ((g_SecurityFlags & guard) && !AskPassword(this))
        return;
    g_OperatorLocked = !g_OperatorLocked;
    m_pages.EnableWindow(!g_OperatorLocked);
    m_statusBar.UpdateLockButton();
}

bool CPlayoutMainWnd::ShowPlayingItem() {
    return std::ranges::any_of(m_views, [](CProgramView* view) { return view->SelectItemById(g_PlayingItemId, true); });
}

// Messages ------------------------------------------------------------------------------------------------------------

void CPlayoutMainWnd::OnClose() {
    if (!g_OperatorLocked && IsWindowEnabled())
        ExitProgram();
}

void CPlayoutMainWnd::OnTimer(int id) {
    if (id == kStatusTimer) {
        m_follower.Tick();
        m_monitors.UpdateLevels();
        // Here, so that its second turns with the big clock's.
        m_statusBar.UpdateDateTime();
    } else if (id == kSecondTimer) {
        OnSecond();
    }
}

void CPlayoutMainWnd::OnSecond() {
    m_follower.RecalcPlayTimes();
    UpdateConnectionFields();
    m_extensions.Tell(&CMainWndExtension::OnSecond);
}

bool CPlayoutMainWnd::PreTranslateMessage(const InputMessage& message) {
    return m_extensions.Offer(&CViewExtension::PreTranslateMessage, message) ||
           CProgramView::PreTranslateMessage(message);
}

bool CPlayoutMainWnd::OnCommand(int id, int code, CWnd* sender) {
    return m_extensions.Offer(&CViewExtension::OnCommand, id, code) || CProgramView::OnCommand(id, code, sender);
}

intptr_t CPlayoutMainWnd::OnNotify(NotifyHeader& record) {
    const std::optional<intptr_t> answer = m_extensions.Offer(&CViewExtension::OnNotify, record);
    return answer ? *answer : CProgramView::OnNotify(record);
}

intptr_t CPlayoutMainWnd::WindowProc(uint32_t message, intptr_t wParam, intptr_t lParam) {
    if (intptr_t result = 0; m_cmdServer.OnWindowMessage(result, message, wParam, lParam))
        return result;
    if (message == WM_PLAYOUT_NOTIFY)
        m_follower.OnPlayerNotify(PlayerNotifyCode(wParam), ItemId(lParam));
    m_extensions.Tell(&CMainWndExtension::OnMessage, message, wParam, lParam);
    return CProgramView::WindowProc(message, wParam, lParam);
}
