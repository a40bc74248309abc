#pragma once

#include "common/dialogs/PreviewWnd.h"
#include "common/kit/TabContainer.h"
#include "common/kit/TrimHandOff.h"
#include "common/kit/XEventTrimmer.h"
#include "trimmer/TimeCodeField.h"
#include "trimmer/TrimRules.h"
#include "trimmer/pages/AudioMonitorPage.h"
#include "trimmer/pages/SegmentsPage.h"
#include "trimmer/pages/ShortcutsPage.h"

// Snipora's window. The timeline holds the position and the selected segment; the picture, the time fields and the
// segment list follow it. Times are in 100 ns units. The run ends with kIdAbort when the clip cannot be shown.
class CClipTrimmerDlg : public CWDlgClass {
public:
    // clang-format off
    enum ControlId {
        kPreview = 270, kPlay, kPause, kStop,
        kTimeline = 300,
        kInLabel, kLockIn, kIn,
        kDurationLabel, kLockDuration, kDuration,
        kOutLabel, kLockOut, kOut,
        kPositionLabel, kPosition,
        kTotalLabel, kTotal,
        kTrimIn = 320, kSplit, kTrimOut,
        kMinuteBack, kSecondBack, kFrameBack, kFrameForward, kSecondForward, kMinuteForward,
        kTabs = 350,
    };
    // clang-format on

    explicit CClipTrimmerDlg(TrimHandOff request);
    ~CClipTrimmerDlg() override { DestroyWindow(); }

    // The segments as they now stand.
    TrimHandOff GetReply() const;

    bool PreTranslateMessage(const InputMessage& message) override;

private:
    enum class StepUnit { Frames, Seconds, Minutes };

    // A button whose check the window sets.
    static constexpr uint32_t kStateButton = Style::TabChild | ButtonStyle::CheckBox | ButtonStyle::PushLike;

    // One of the selected segment's three times, with its controls.
    struct TimeColumn {
        SegmentTime time;
        const char* title;
        int labelId;
        int lockId;
        int fieldId;
        CTimeCodeField field;
    };

    // The window and the player: ClipTrimmerDlg.cpp
    void OnInitDialog() override;
    void OnDestroy() override;
    void OnSize(int width, int height) override;
    void OnTimer(int id) override;
    void OnSysCommand(int id) override;
    void CreateTimeControls();
    void CreateButtons();
    void CreateTabs();
    void Abort(const QString& reason);
    bool LoadClip();
    void Play();
    void Pause();
    void FollowPlayer();
    // Moves the timeline, within the clip; SetPosition takes the player along.
    void ShowPosition(RefTime position);
    void SetPosition(RefTime position);
    RefTime GetPosition() const { return m_timeline.GetPosition(); }
    CXTMiniPlayer& GetPlayer() { return m_monitor.GetPlayer(); }

    // Segments: ClipTrimmerDlgSegments.cpp
    intptr_t OnNotify(NotifyHeader& record) override;
    void OnTimelineMoved(const TrimmerNotify& move);
    // These two answer a field's notification.
    intptr_t OnPositionTyped(int code);
    intptr_t OnSegmentTimeTyped(const TimeColumn& column, int code);
    void OnSegmentChosen(int index);
    // False when there is no such segment.
    bool SelectSegment(int index, bool seek);
    void SelectSegmentAt(RefTime position);
    // The room of the selected segment; `anchor` is a time of it that the change leaves in place.
    SegmentRoom GetSelectedRoom(RefTime anchor) const;
    void ShowSelectedSegment();
    void ShowSegmentTimes(const CXTrimmerSegment& segment);
    void ChangeSelectedSegment(const CXTrimmerSegment& segment);
    void SetLockMode(SegmentTime lock);
    void UpdateTrimButtons();
    // The selected segment when the trim button may act on it at the position; beeps otherwise.
    std::optional<CXTrimmerSegment> BeginTrim(ControlId button);
    void OnTrimIn();
    void OnTrimOut();
    void OnSplit();
    void JumpToEdge(Direction direction);

    // Keys: ClipTrimmerDlgKeys.cpp
    bool HandleWindowKey(const InputMessage& message);
    bool HandleTransportKey(int key);
    bool ChangeStepUnit(int change);
    void StepPosition(int count, StepUnit unit);
    void CreateJogButtons();
    bool HandleJogKey(int key);

    struct Jog;
    static const Jog kJogs[6];

    TrimHandOff m_trim; // its segments are the ones being edited
    ClipTiming m_clip;
    SegmentTime m_lock = SegmentTime::None;
    StepUnit m_stepUnit = StepUnit::Frames;
    PlayerState m_shownState = PlayerState::Idle;

    CPreviewWnd m_preview;
    CClipMonitor m_monitor;
    CXEventTrimmer m_timeline;
    std::array<TimeColumn, 3> m_columns = {{
        {SegmentTime::In, "In", kInLabel, kLockIn, kIn, CTimeCodeField(m_clip)},
        {SegmentTime::Duration, "Duration", kDurationLabel, kLockDuration, kDuration, CTimeCodeField(m_clip)},
        {SegmentTime::Out, "Out", kOutLabel, kLockOut, kOut, CTimeCodeField(m_clip)},
    }};
    CTimeCodeField m_positionField{m_clip};
    CSegmentsPage m_segmentsPage;
    CAudioMonitorPage m_audioPage;
    CShortcutsPage m_shortcutsPage;
    CMTabContainer m_tabs;
};
