#include "checker/watch/QcWatchWnd.h"

#include "checker/watch/QcSetupJobDlg.h"
#include "checker/window/CheckerIdentity.h"
#include "common/foundation/SettingsStore.h"
#include "common/kit/MkButton.h"
#include "common/kit/PopupMenu.h"
#include "platform/system/Path.h"

CQcWatchWnd::CQcWatchWnd() : m_log(GetProgramFolder() + "LogsQC") {
    m_windowSize = {400, 300};
}

void CQcWatchWnd::OnInitDialog() {
    SetWindowText(GetCheckerVersionText());
    CreateMkButton("Test01", Style::TabChild, 4, 4, 48, 20, this, kStartJob);
    BindCommand(kStartJob, [this] { m_job.StartJob(m_settings); });
    BindCommand(kJobSetup, [this] { SetUpJob(); });
    BindCommand(kExit, [this] { OnClose(); });
    m_trayIcon.emplace(GetIcon(), GetCheckerVersionText(), [this](CTrayIcon::Event event) {
        if (event == CTrayIcon::Event::RightClick && IsWindowEnabled()) {
            SetForegroundWindow();
            ShowMenu();
        }
    });
    m_log.WriteNow("Start " + GetCheckerVersionText());
    m_settings = QcWatchJobSettings::Read(*g_Settings);
}

void CQcWatchWnd::OnDestroy() {
    m_trayIcon.reset();
    m_job.Stop();
    m_log.WriteNow("Exit " + GetCheckerVersionText());
    CWDlgClass::OnDestroy();
}

void CQcWatchWnd::ShowMenu() {
    CMPopupMenu menu;
    menu.AddItem("Job setup", kJobSetup);
    menu.AddSeparator();
    menu.AddItem("Close and Exit", kExit);
    if (const int command = menu.TrackAtPos(GetCursorPos()))
        PostCommand(command);
}

void CQcWatchWnd::SetUpJob() {
    if (CQcSetupJobDlg(m_settings).RunModal(this) == kIdOk)
        m_settings.Write(*g_Settings);
}
