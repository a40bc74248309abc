#include "playout/dialogs/InsideEventsDlg.h"

#include "common/foundation/TimeText.h"
#include "common/kit/ControlHelpers.h"
#include "common/kit/WndLayout.h"
#include "playout/app/CommandMenu.h"
#include "playout/app/MessageBoxes.h"
#include "playout/dialogs/InsideEventDialogs.h"
#include "playout/model/ClipItem.h"

namespace {

constexpr CSize kLeastWindowSize = {400, 200};
constexpr int kFieldWidth = 72;

constexpr std::pair<CInsideEventsDlg::ControlId, const char*> kLabels[] = {
    {CInsideEventsDlg::kFromStartLabel, "From start"}, {CInsideEventsDlg::kFromEndLabel, "From end"},
    {CInsideEventsDlg::kInPointLabel, "In point"},     {CInsideEventsDlg::kOutPointLabel, "Out point"},
    {CInsideEventsDlg::kDurationLabel, "Duration"},    {CInsideEventsDlg::kClipLengthLabel, "Clip Length"},
};

} // namespace

CInsideEventsDlg::CInsideEventsDlg(const CClipItem& clip) {
    m_windowSize = {680, 452};
    m_style = Style::SizableDialog;
    const CItemLock lock(clip);
    m_file = clip.GetFileName();
    m_trimIn = clip.GetTrimIn();
    m_trimOut = clip.GetTrimOut();
    m_length = clip.GetDuration();
    m_events.CopyChildren(clip.GetInsideEvents());
    m_events.SortByStart();
}

// The window ----------------------------------------------------------------------------------------------------------

void CInsideEventsDlg::OnInitDialog() {
    SetWindowText("Set Inside Events");
    SetMinTrackSize(kLeastWindowSize);
    if (!m_preview.Open(m_file))
        return EndDialog(kIdCancel);
    CreateControls();
    SendSize();

    const RefTime outPoint = m_trimOut > 0 ? m_trimOut * kRefTimePerMs : m_preview.GetFileDuration();
    m_timeline.SetRange(0, std::max<RefTime>(outPoint - m_trimIn * kRefTimePerMs, 0));
    const Ratio rate = m_preview.GetFrameRate();
    m_timeline.m_frameTiming = CXTrimmer::FrameTiming::Of(rate.numerator, rate.denominator);
    ShowSelectedEvent();
    ShowPosition(0);
    m_list.SetFocus();
}

void CInsideEventsDlg::CreateControls() {
    m_preview.Create(Style::VisibleChild, {0, 0, 1, 1}, this, kPreview);
    m_timeline.m_flags = TrimmerStyle::EditSegments;
    m_timeline.Create(this, kTimeline);
    m_toolBar.Create(this, {}, 0, kToolBar, ToolBarFlag::Gradient | ToolBarFlag::OneLine);
    m_toolBar.AddCheckButton(kAdd, "Add");
    m_toolBar.AddCheckButton(kChange, "Chg");
    m_toolBar.AddCheckButton(kDelete, "Del");
    m_list.Create(this, kEventList);
    for (const auto& [id, text] : kLabels)
        CreateStaticControlUnsized(text, Style::VisibleChild | StaticStyle::VCenter, this, id);
    CreateStaticControlUnsized(HmsCsText(m_length), Style::VisibleChild | StaticStyle::VCenter, this, kClipLength);
    for (int id = kFromStart; id <= kDuration; ++id)
        GetTimeEdit(id).Create(this, id, {0, 0, 1, 1}, true);
    CreateOkCancelButtons();

    BindCommand(kAdd, [this] { ShowAddMenu(); });
    BindCommand(kChange, [this] { ChangeEvent(); });
    BindCommand(kDelete, [this] { m_list.DeleteSelection(false); });
}

void CInsideEventsDlg::OnSize(int width, int height) {
    CWndLayout layout(this);
    layout.AddItem(kToolBar, width - 232, 0, 230, 20);
    layout.AddItem(kEventList, width - 232, 20, 230, height - 48);
    layout.AddItem(kPreview, 0, 2, width - 234, height - 120);
    layout.AddItem(kTimeline, 0, height - 118, width - 234, 30);

    layout.AddItem(kClipLengthLabel, 4, height - 84, 64, 16);
    layout.AddItem(kClipLength, 4, height - 68, 64, 18);
    layout.AddItem(kFromStartLabel, width - 530, height - 68, 54, 18);
    layout.AddItem(kFromEndLabel, width - 530, height - 48, 54, 18);
    layout.AddItem(kFromEnd, width - 474, height - 48, kFieldWidth, 18);
    int left = width - 474;
    for (const auto& [label, edit] : {std::pair(kInPointLabel, kFromStart), std::pair(kOutPointLabel, kOutPoint),
                                      std::pair(kDurationLabel, kDuration)}) {
        layout.AddItem(label, left, height - 84, kFieldWidth, 16);
        layout.AddItem(edit, left, height - 68, kFieldWidth, 18);
        left += 80;
    }
    layout.AddItem(kIdCancel, 2, height - 26, 64, 24);
    layout.AddItem(kIdOk, width - 66, height - 26, 64, 24);
}

void CInsideEventsDlg::OnOK() {
    m_events.SortByStart();
    for (int index = 0; index < m_events.GetChildCount(); ++index) {
        auto* const graphics = dynamic_cast<CCgInsideEvent*>(m_events.GetEvent(index));
        // One that a later trim has left beyond the end keeps its length for when the trim is taken back.
        if (graphics && graphics->start <= m_length)
            graphics->duration = std::min(graphics->duration, m_length - graphics->start);
    }
    EndDialog(kIdOk);
}

// Editing -------------------------------------------------------------------------------------------------------------

intptr_t CInsideEventsDlg::OnNotify(NotifyHeader& record) {
    if (const auto* list = record.As<CxListNotifyInfo>())
        return OnListNotify(*list);
    if (const auto* timeline = record.As<TrimmerNotify>())
        OnTimelineNotify(*timeline);
    else if (record.code == FieldEditNotifyCode::ValueChanged)
        OnTimeTyped(record.id);
    return 0;
}

intptr_t CInsideEventsDlg::OnListNotify(const CxListNotifyInfo& record) {
    switch (record.code) {
    case CxListNotifyCode::SelectionChanged:
        ShowSelectedEvent();
        return 1;
    case CxListNotifyCode::DoubleClick:
        if (record.index >= 0)
            ChangeEvent();
        return 1;
    case CxListNotifyCode::ConfirmDelete:
        return AskDeleteConfirm(this, "Delete Item?") == kIdYes;
    case CxListNotifyCode::DeleteRow:
        return m_events.DeleteChildAt(record.index);
    default:
        return 0;
    }
}

void CInsideEventsDlg::OnTimelineNotify(const TrimmerNotify& record) {
    if (CInsideEvent* event = m_list.GetSelectedEvent(); event && record.code != TrimmerNotify::kPositionMoved) {
        event->start = record.segment->I / kRefTimePerMs;
        if (CCgInsideEvent* graphics = GetSelectedGraphics())
            graphics->duration = record.segment->O / kRefTimePerMs - event->start;
        ShowTimes();
    }
    ShowPosition(record.value);
}

void CInsideEventsDlg::OnTimeTyped(int id) {
    CInsideEvent* const event = m_list.GetSelectedEvent();
    if (!event)
        return;
    const int64_t time = std::min(GetTimeEdit(id).GetTime(), m_length);
    if (id == kFromStart || id == kFromEnd) {
        event->start = id == kFromStart ? time : m_length - time;
    } else if (CCgInsideEvent* graphics = GetSelectedGraphics()) {
        const int64_t end = id == kOutPoint ? time : std::min(event->start + time, m_length);
        graphics->duration = std::max<int64_t>(end - event->start, 0);
    }
    ShowSelectedEvent(id);
}

void CInsideEventsDlg::ShowAddMenu() {
    CCommandMenu menu;
    menu.Add("CG", [this] { AddEvent(InsideEventKind::Cg); });
    menu.Add("GPI", [this] { AddEvent(InsideEventKind::Gpi); });
    menu.Add("DTMF", [this] { AddEvent(InsideEventKind::Dtmf); });
    menu.RunUnder(m_toolBar, kAdd);
}

void CInsideEventsDlg::AddEvent(InsideEventKind kind) {
    std::unique_ptr<CInsideEvent> event = CInsideEvent::Create(kind);
    if (!EditInsideEvent(*event, this))
        return;
    event->start = m_timeline.GetPosition() / kRefTimePerMs;
    m_events.AddChild(std::move(event));
    m_list.ItemsChanged();
    m_list.SelectOnly(m_events.GetChildCount() - 1);
    m_list.SetFocus();
}

void CInsideEventsDlg::ChangeEvent() {
    if (CInsideEvent* event = m_list.GetSelectedEvent(); event && EditInsideEvent(*event, this)) {
        m_list.Refresh();
        m_list.SetFocus();
    }
}

// Showing -------------------------------------------------------------------------------------------------------------

CCgInsideEvent* CInsideEventsDlg::GetSelectedGraphics() const {
    return dynamic_cast<CCgInsideEvent*>(m_list.GetSelectedEvent());
}

void CInsideEventsDlg::ShowSelectedEvent(int typedEditId) {
    const CInsideEvent* const event = m_list.GetSelectedEvent();
    const CCgInsideEvent* const graphics = GetSelectedGraphics();
    m_toolBar.EnableButton(kChange, event != nullptr);
    m_toolBar.EnableButton(kDelete, event != nullptr);
    for (int id = kFromStart; id <= kDuration; ++id)
        GetTimeEdit(id).EnableWindow(id < kOutPoint ? event != nullptr : graphics != nullptr);
    ShowTimes(typedEditId);

    m_timeline.RemoveAllSegments();
    if (!event)
        return;
    const RefTime start = event->start * kRefTimePerMs;
    const RefTime length = (graphics ? graphics->duration : 1) * kRefTimePerMs;
    m_timeline.SelectSegment(m_timeline.AddSegmentRange(start, start + length));
    ShowPosition(start);
}

void CInsideEventsDlg::ShowTimes(int typedEditId) {
    const CInsideEvent* const event = m_list.GetSelectedEvent();
    const CCgInsideEvent* const graphics = GetSelectedGraphics();
    const auto show = [&](int id, int64_t time) {
        if (id != typedEditId)
            GetTimeEdit(id).SetTime(time);
    };
    show(kFromStart, event ? event->start : 0);
    show(kFromEnd, event ? std::max<int64_t>(m_length - event->start, 0) : 0);
    show(kOutPoint, graphics ? graphics->start + graphics->duration : 0);
    show(kDuration, graphics ? graphics->duration : 0);
    m_list.Refresh(CxList::kRedraw);
}

void CInsideEventsDlg::ShowPosition(RefTime position) {
    m_preview.ShowFrameAt(m_trimIn * kRefTimePerMs + position);
}
