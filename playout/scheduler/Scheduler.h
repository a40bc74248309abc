#pragma once

#include "playout/scheduler/SchedulerWnd.h"
#include "playout/window/MainWndExtension.h"

class CPlayoutMainWnd;

// The main window's side of the scheduler. It owns the view, opens and closes its window by the "Schedule" button, and
// passes it the seconds and the cue tones while it is active.
class CScheduler final : public CMainWndExtension {
public:
    explicit CScheduler(CPlayoutMainWnd& window);

    CSchedulerWnd& GetView() { return m_view; }
    void ShowSchedulerWindow(bool show);

    void OnCreateControls() override;
    void OnStarted() override;
    void OnShutdown() override;
    void OnSecond() override;
    bool OnCueTonePlay() override { return m_view.IsActive() && m_view.OnCueStartTone(); }
    bool OnCueToneStop() override { return m_view.IsActive() && m_view.OnCueStopTone(); }

private:
    void UpdateScheduleButton();

    CPlayoutMainWnd& m_window;
    CSchedulerWnd m_view;
    // The window itself is gone before the shutdown.
    bool m_shown = false;
};
