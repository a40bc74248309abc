#include "playout/scheduler/SchedulerWnd.h"

#include "common/kit/WndLayout.h"
#include "playout/app/Security.h"
#include "playout/edit/ListCommands.h"
#include "playout/edit/ProgramFiles.h"
#include "playout/scheduler/ScheduleMenu.h"

namespace {

constexpr int kUpperCounterId = 405;
constexpr int kLowerCounterId = 406;
constexpr CSize kLeastWindowSize = {600, 400};
constexpr CSize kActivateButtonSize = {128, 24};
constexpr int kActivateButtonMargin = 16;
constexpr ColorRef kActiveColor = 0xFF0000;

using namespace ColumnFormat;

constexpr ListColumnDef kPlaylistColumns[] = {
    {ListColumn::Operation, "Op", Fixed, 38},
    {ListColumn::Graphics, "CG", Fixed, 38},
    {ListColumn::ScheduleTime, "Sched", FixedCenter, 52},
    {ListColumn::ScheduleDays, "Scheduled Day", FixedCenter | Hidden, 116},
    {ListColumn::TimeToStart, "TTS", FixedCenter | Hidden, 50},
    {ListColumn::Start, "Start", FixedCenter | Hidden, 50},
    {ListColumn::End, "End", FixedCenter | Hidden, 50},
    {ListColumn::Length, "Length", FixedCenter, 68},
    {ListColumn::Name, "Name", Left, 240},
};

constexpr ListColumnDef kClipColumns[] = {
    {ListColumn::Index, "Idx", FixedCenter | Hidden, 32},
    {ListColumn::Operation, "Op", Fixed, 38},
    {ListColumn::Graphics, "CG", FixedCenter, 42},
    {ListColumn::Start, "Start", FixedCenter, 50},
    {ListColumn::End, "End", FixedCenter, 50},
    {ListColumn::Length, "Length", FixedCenter, 68},
    {ListColumn::RealStart, "Rls.Start", FixedCenter | Hidden, 50},
    {ListColumn::RealEnd, "Rls.End", FixedCenter | Hidden, 50},
    {ListColumn::Category, "Category", Hidden, 75},
    {ListColumn::Name, "Name", Left, 240},
    {ListColumn::TrimIn, "TrimIn", FixedCenter | Hidden, 50},
    {ListColumn::TrimOut, "TrimOut", FixedCenter | Hidden, 50},
    {ListColumn::Part, "Part", FixedCenter | Hidden, 32},
    {ListColumn::VideoStandard, "Video standard", FixedCenter | Hidden, 98},
    {ListColumn::VideoInfo, "Video info", Center | Hidden, 90},
    {ListColumn::AudioInfo, "Audio info", Center | Hidden, 56},
    {ListColumn::Path, "Path", Hidden, 240},
    {ListColumn::Note, "Note", Hidden, 200},
};

// A playlist that ran on into the next would never give the air back.
void EndAfterEachPlaylist(CBlockItem& program) {
    const CItemLock lock(program);
    program.SetContinue(false);
}

} // namespace

CSchedulerWnd::CSchedulerWnd(CBlockItem& program) : CProgramView(program, "Schd") {
    m_style = Style::SizableDialog & ~Style::Visible;
    m_windowSize = kLeastWindowSize;
    EndAfterEachPlaylist(program);
    GetViewExtensions().Find<CListCommands>()->m_playlistMenu = {
        .newEntry = "New",
        .addEntries = [this](CCommandMenu& menu, CBlockItem& playlist) { AddScheduleEntries(menu, *this, playlist); }};
}

void CSchedulerWnd::OnInitDialog() {
    SetWindowText("Scheduler");
    SetMinTrackSize(kLeastWindowSize);
    CreateViewControls({kPlaylistColumns, kClipColumns, "Sched", kUpperCounterId, kLowerCounterId});
    // Last, since the layout waits for it.
    m_activateButton.Create({}, Style::VisibleChild | ButtonStyle::CheckBox | ButtonStyle::PushLike, 0, 0, 0, 0, this,
                            kActivateButton);
    SetMkButtonPressedColor(&m_activateButton, kActiveColor);
    UpdateActivateButton();
    BindCommand(kActivateButton, [this] { ToggleActive(); });
    BindCommand(kProgramButton, [this] { ShowFileMenu(); });

    ShowPlaylist(GetPlaylistList().GetLastSelected());
    RestorePlacement("Scheduler", true);
    LayoutChildren();
}

void CSchedulerWnd::LayoutChildren() {
    if (!m_activateButton.IsWindow())
        return;
    CWndLayout layout(this);
    const int console = layout.GetHeight() - CTransportButtons::kHeight;
    LayoutLists(layout, 0, console);
    m_transport.Layout(layout, console);
    GetCounters().Layout(layout, CTransportButtons::kWidth, console);
    layout.AddWnd(&m_activateButton, CTransportButtons::kWidth + CCounterPair::kWidth + kActivateButtonMargin,
                  console + kActivateButtonMargin, kActivateButtonSize.cx, kActivateButtonSize.cy);
}

void CSchedulerWnd::OnItemSelected() {
    if (!IsPlayingView())
        ShowRowTimes(GetClipList().GetLastSelected());
}

void CSchedulerWnd::SetActive(bool active) {
    m_active = active;
    UpdateActivateButton();
}

void CSchedulerWnd::ToggleActive() {
    if (g_OperatorLocked)
        return;
    SetActive(!m_active);
    LogViewText(m_active ? "Scheduler is activated\n" : "Scheduler is set to NOT-active\n");
    m_onActiveToggled();
}

void CSchedulerWnd::UpdateActivateButton() {
    m_activateButton.SetWindowText(m_active ? "Scheduler is active" : "Activate Scheduler");
    m_activateButton.SetCheck(m_active);
}

void CSchedulerWnd::ShowFileMenu() {
    if (g_OperatorLocked)
        return;
    ShowProgramMenu(*this, [this] {
        EndAfterEachPlaylist(GetProgram());
        UpdateProgramButtons();
    });
}
