#pragma once

#include "checker/watch/QcWatchJob.h"
#include "common/kit/WDlgClass.h"
#include "platform/window/TrayIcon.h"

// The small window of the unattended mode. Its menu opens from the tray icon and, since not every desktop has a
// tray, with a right click on the window.
class CQcWatchWnd : public CWDlgClass {
public:
    CQcWatchWnd();
    ~CQcWatchWnd() override { DestroyWindow(); }

private:
    enum CommandId { kJobSetup = 260, kExit, kStartJob = 300 };

    void OnInitDialog() override;
    void OnDestroy() override;
    void OnClose() override { EndDialog(kIdOk); }
    void OnCancel() override {}
    void OnDefaultOK() override {}
    void OnRButtonUp(uint32_t, CPoint) override { ShowMenu(); }
    void ShowMenu();
    void SetUpJob();

    QcWatchJobSettings m_settings;
    CQcLog m_log;
    CQcWatchJob m_job{m_log};
    std::optional<CTrayIcon> m_trayIcon;
};
