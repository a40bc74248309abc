#include "playout/scheduler/Scheduler.h"

#include "playout/app/MainIni.h"
#include "playout/app/Security.h"
#include "playout/model/Programs.h"
#include "playout/window/PlayoutMainWnd.h"

namespace {

constexpr char kSchedulerSection[] = "Scheduler";
constexpr char kActiveKey[] = "Active";
constexpr char kWindowsSection[] = "Windows";
constexpr char kShownKey[] = "Scheduler";

} // namespace

CScheduler::CScheduler(CPlayoutMainWnd& window) : m_window(window), m_view(g_SchedulerProgram) {
    m_view.m_onClose = [this] { ShowSchedulerWindow(false); };
    m_view.m_onActiveToggled = [this] {
        UpdateScheduleButton();
        WriteMainIniInt(kSchedulerSection, kActiveKey, m_view.IsActive());
    };
}

void CScheduler::OnCreateControls() {
    m_window.AddView(m_view);
    m_view.LoadSettings();
    m_view.SetActive(GetMainIniInt(kSchedulerSection, kActiveKey, 1) != 0);
    UpdateScheduleButton();
    m_window.BindCommand(CPlayoutMainWnd::kScheduleButton, [this] {
        if (!g_OperatorLocked)
            ShowSchedulerWindow(!m_shown);
    });
}

void CScheduler::OnStarted() {
    ShowSchedulerWindow(GetMainIniInt(kWindowsSection, kShownKey, 0) != 0);
}

void CScheduler::OnShutdown() {
    WriteMainIniInt(kWindowsSection, kShownKey, m_shown);
}

void CScheduler::OnSecond() {
    m_view.OnSecond();
}

void CScheduler::ShowSchedulerWindow(bool show) {
    m_shown = show;
    if (!show) {
        m_view.DestroyWindow();
    } else if (m_view.Create(&m_window)) {
        m_view.ShowWindow();
        m_view.GetClipList().SetFocus();
    }
    UpdateScheduleButton();
}

void CScheduler::UpdateScheduleButton() {
    CPlayoutToolBar& bar = m_window.GetMenuBar();
    bar.SetCheck(CPlayoutMainWnd::kScheduleButton, m_shown);
    bar.SetHighlight(CPlayoutMainWnd::kScheduleButton, m_view.IsActive());
}
