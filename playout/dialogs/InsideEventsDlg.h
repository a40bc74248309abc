#pragma once

#include "common/kit/ToolBarCtrl.h"
#include "common/kit/WDlgClass.h"
#include "common/kit/XEventTrimmer.h"
#include "playout/dialogs/ClipStill.h"
#include "playout/dialogs/HmsEdit.h"
#include "playout/dialogs/InsideEventListView.h"

class CClipItem;

// Places events inside a clip. It copies what it needs of the clip and never touches it again; the caller takes the
// events after OK. It ends at once, cancelled, when the clip's file has no picture.
class CInsideEventsDlg final : public CWDlgClass {
public:
    enum ControlId {
        kAdd = 131,
        kChange,
        kDelete,
        kPreview = 301,
        kTimeline,
        kEventList = 450,
        kFromStartLabel = 510,
        kFromEndLabel,
        kInPointLabel,
        kOutPointLabel,
        kDurationLabel,
        kFromStart,
        kFromEnd,
        kOutPoint,
        kDuration,
        kClipLengthLabel = 520,
        kClipLength,
        kToolBar = 1050,
    };

    explicit CInsideEventsDlg(const CClipItem& clip);
    ~CInsideEventsDlg() override { DestroyWindow(); }

    // After OK they are sorted by start.
    const CInsideEventList& GetEvents() const { return m_events; }

private:
    void OnInitDialog() override;
    void CreateControls();
    void OnSize(int width, int height) override;
    intptr_t OnNotify(NotifyHeader& record) override;
    void OnOK() override;

    intptr_t OnListNotify(const CxListNotifyInfo& record);
    void OnTimelineNotify(const TrimmerNotify& record);
    void OnTimeTyped(int id);
    void ShowAddMenu();
    void AddEvent(InsideEventKind kind);
    void ChangeEvent();

    // The edit in which the operator is typing keeps its text.
    void ShowSelectedEvent(int typedEditId = kIdNone);
    void ShowTimes(int typedEditId = kIdNone);
    void ShowPosition(RefTime position);
    CHmsEdit& GetTimeEdit(int id) { return m_timeEdits.at(size_t(id - kFromStart)); }
    // Null unless the selected event is one.
    CCgInsideEvent* GetSelectedGraphics() const;

    // In milliseconds.
    QString m_file;
    int64_t m_trimIn = 0;
    int64_t m_trimOut = 0;
    int64_t m_length = 0;
    CInsideEventList m_events;

    CClipStill m_preview;
    CXEventTrimmer m_timeline;
    CMToolBarCtrl m_toolBar;
    CInsideEventListView m_list{m_events};
    std::array<CHmsEdit, 4> m_timeEdits;
};
