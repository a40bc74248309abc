#pragma once

#include "common/kit/MkButton.h"
#include "platform/system/Clock.h"
#include "playout/scheduler/Schedule.h"
#include "playout/view/ProgramView.h"

// The view of the scheduler's program, whose playlists take the air from the main program at their times or on cue
// tones and give it back where it was held. All of that works with the window closed.
class CSchedulerWnd final : public CProgramView {
public:
    static constexpr int kActivateButton = 420;

    explicit CSchedulerWnd(CBlockItem& program);
    ~CSchedulerWnd() override { DestroyWindow(); }

    QString GetViewName() const override { return "SCHEDULER"; }
    QString GetIniSection() const override { return "Windows.Sched"; }

    // Whether schedules and cue tones are to be obeyed; the owner sees to that.
    bool IsActive() const { return m_active; }
    void SetActive(bool active);

    // Automatic starts (SchedulerWndAutoPlay.cpp) ---------------------------------------------------------------------

    // The first due turn other than the one that was started last. A timed one may be late since `previous`, the
    // clock's reading at the tick before.
    std::optional<Occurrence> FindDueBlock(StartTrigger trigger, std::optional<int64_t> previous = {}) const;
    // Once a second, from the owner: starts the playlist whose time has come, while the view is active.
    void OnSecond();
    // Plays the playlist from its remembered selection once its clip is open. A turn that fails is not tried again.
    // False when the playlist is gone.
    bool AutoPlay(const Occurrence& turn);
    // Both are true when the tone was acted on.
    bool OnCueStartTone();
    bool OnCueStopTone();

    // Transport (SchedulerWndAutoPlay.cpp) ----------------------------------------------------------------------------

    // Takes the air from the main program, if that has it.
    void StartPlayAnswering(const std::function<void(bool playing)>& done) override;
    // Gives the air back at once.
    void Stop(CommandSource source) override;
    void UpdatePlayButtons() override;

    // The wall clock.
    std::function<int64_t()> m_clock = GetLocalTimeMs;
    // The operator has used the close box, or the "Activate Scheduler" button.
    std::function<void()> m_onClose;
    std::function<void()> m_onActiveToggled;

private:
    void ShowFileMenu();
    void ToggleActive();
    void UpdateActivateButton();
    void LayoutChildren();

    // `done` tells whether the air was taken; it never comes when a later cut or a stop came first.
    void TakeAir(const std::function<void(bool playing)>& done);
    void PlayFromSelection(const std::function<void(bool playing)>& done);

    void OnItemSelected() override;
    void OnInitDialog() override;
    void OnClose() override { m_onClose(); }
    void OnSize(int, int) override { LayoutChildren(); }

    CMkButton m_activateButton;
    bool m_active = false;
    Occurrence m_lastStarted;
    // The clock's reading at the last tick, active or not; none before the first.
    std::optional<int64_t> m_lastTick;
};
