#include "common/kit/ControlHelpers.h"
#include "platform/window/Application.h"
#include "trimmer/ClipTrimmerDlg.h"

// How CClipTrimmerDlg selects and changes segments.

namespace {

constexpr intptr_t kAccepted = 0;
constexpr intptr_t kRefused = -1;

} // namespace

intptr_t CClipTrimmerDlg::OnNotify(NotifyHeader& record) {
    if (const auto* move = record.As<TrimmerNotify>())
        OnTimelineMoved(*move);
    if (record.code != FieldEditNotifyCode::Validate && record.code != FieldEditNotifyCode::ValueChanged)
        return 0;
    if (record.id == kPosition)
        return OnPositionTyped(record.code);
    const auto column = std::ranges::find(m_columns, record.id, &TimeColumn::fieldId);
    return column != m_columns.end() ? OnSegmentTimeTyped(*column, record.code) : 0;
}

// The mouse lands between frames, where the time code and the picture would disagree about the frame.
void CClipTrimmerDlg::OnTimelineMoved(const TrimmerNotify& move) {
    RefTime time = m_clip.SnapToFrame(move.value);
    if (move.segment) {
        // The bar has already moved the edge in the list; the other edge is where the segment still lies.
        CXTrimmerSegment segment = *move.segment;
        const bool inMoved = move.code == TrimmerNotify::kInMoved;
        const SegmentRoom room = GetSelectedRoom(inMoved ? std::max(segment.O - 1, segment.I) : segment.I);
        time = std::clamp(time, room.begin, room.end);
        if (segment.I < segment.O)
            (inMoved ? segment.I : segment.O) = time;
        ChangeSelectedSegment(segment);
    } else {
        const auto holder = std::ranges::find_if(
            m_trim.segments, [time](const CXTrimmerSegment& segment) { return segment.I <= time && time < segment.O; });
        if (const int index = int(holder - m_trim.segments.begin()); index != m_timeline.GetSelectedIndex())
            SelectSegment(index, false);
    }
    SetPosition(time);
}

intptr_t CClipTrimmerDlg::OnPositionTyped(int code) {
    const RefTime time = m_positionField.ReadTimeCode();
    if (code == FieldEditNotifyCode::Validate)
        return time > 0 && time < m_clip.duration ? kAccepted : kRefused;
    SetPosition(time);
    return 0;
}

intptr_t CClipTrimmerDlg::OnSegmentTimeTyped(const TimeColumn& column, int code) {
    std::optional<CXTrimmerSegment> segment = m_timeline.GetSelectedSegment();
    if (!segment)
        return 0;
    // A time is refused by the clip's limits and the segment's own, but only stopped at a neighbour's edge: the
    // field then shows where the segment ends up.
    if (code == FieldEditNotifyCode::Validate) {
        const bool taken = ApplySegmentTime(*segment, column.time, column.field.ReadTimeCode(), m_lock, m_clip);
        return taken ? kAccepted : kRefused;
    }
    ApplySegmentTime(*segment, column.time, column.field.ReadTimeCode(), m_lock, m_clip, GetSelectedRoom(segment->I));

    SetLockMode(GetEffectiveLock(m_lock, column.time));
    ChangeSelectedSegment(*segment);
    const bool movedIn = column.time == SegmentTime::In || m_lock == SegmentTime::Out;
    SetPosition(movedIn ? segment->I : segment->O);
    return 0;
}

void CClipTrimmerDlg::SetLockMode(SegmentTime lock) {
    m_lock = lock;
    for (const TimeColumn& column : m_columns)
        CheckDlgButton(column.lockId, column.time == lock);
}

// Selection -----------------------------------------------------------------------------------------------------------

void CClipTrimmerDlg::OnSegmentChosen(int index) {
    if (!m_trim.segments.IsValidIndex(index))
        return;
    Pause();
    SelectSegment(index, true);
}

bool CClipTrimmerDlg::SelectSegment(int index, bool seek) {
    if (!m_trim.segments.IsValidIndex(index))
        return false;
    m_timeline.SelectSegment(index);
    m_segmentsPage.ShowSelection(index);
    ShowSelectedSegment();
    if (seek)
        SetPosition(m_trim.segments[index].I);
    return true;
}

void CClipTrimmerDlg::JumpToEdge(Direction direction) {
    if (const auto edge = FindEdge(m_trim.segments, GetPosition(), direction, m_clip)) {
        SelectSegment(edge->index, false);
        SetPosition(edge->time);
    }
}

// A position inside the selected segment, or on one of its edges, keeps it selected; one inside another segment
// selects that one, so that the trim keys act on the footage under the position.
void CClipTrimmerDlg::SelectSegmentAt(RefTime position) {
    const auto selected = m_timeline.GetSelectedSegment();
    if (selected && selected->I <= position && position <= selected->O)
        return;
    const auto holder = std::ranges::find_if(m_trim.segments, [position](const CXTrimmerSegment& segment) {
        return segment.I <= position && position < segment.O;
    });
    if (holder != m_trim.segments.end())
        SelectSegment(int(holder - m_trim.segments.begin()), false);
}

SegmentRoom CClipTrimmerDlg::GetSelectedRoom(RefTime anchor) const {
    return GetSegmentRoom(m_trim.segments, m_timeline.GetSelectedIndex(), anchor, m_clip);
}

void CClipTrimmerDlg::ShowSelectedSegment() {
    const auto segment = m_timeline.GetSelectedSegment();
    ShowSegmentTimes(segment.value_or(CXTrimmerSegment()));
    for (TimeColumn& column : m_columns)
        column.field.EnableWindow(segment.has_value());
}

void CClipTrimmerDlg::ShowSegmentTimes(const CXTrimmerSegment& segment) {
    for (TimeColumn& column : m_columns)
        column.field.ShowTimeCode(GetSegmentTime(segment, column.time));
}

// Trimming at the position --------------------------------------------------------------------------------------------

void CClipTrimmerDlg::ChangeSelectedSegment(const CXTrimmerSegment& segment) {
    m_timeline.SetSegment(m_timeline.GetSelectedIndex(), segment);
    ShowSegmentTimes(segment);
    m_segmentsPage.RefreshSegmentList();
    UpdateTrimButtons();
}

void CClipTrimmerDlg::UpdateTrimButtons() {
    const auto segment = m_timeline.GetSelectedSegment();
    if (!segment)
        return;
    const bool frameAfter = GetPosition() <= segment->O - m_clip.GetFrameDuration();
    const bool frameBefore = GetPosition() >= segment->I + m_clip.GetFrameDuration();
    EnableDlgItem(this, kTrimIn, frameAfter);
    EnableDlgItem(this, kTrimOut, frameBefore);
    EnableDlgItem(this, kSplit, frameAfter && frameBefore);
}

std::optional<CXTrimmerSegment> CClipTrimmerDlg::BeginTrim(ControlId button) {
    FollowPlayer();
    const auto segment = GetDlgItem(button)->IsWindowEnabled() ? m_timeline.GetSelectedSegment() : std::nullopt;
    if (segment)
        m_timeline.SetFocus();
    else
        MessageBeep();
    return segment;
}

void CClipTrimmerDlg::OnTrimIn() {
    if (const auto segment = BeginTrim(kTrimIn))
        ChangeSelectedSegment({segment->D, std::max(GetPosition(), GetSelectedRoom(segment->I).begin), segment->O});
}

void CClipTrimmerDlg::OnTrimOut() {
    if (const auto segment = BeginTrim(kTrimOut))
        ChangeSelectedSegment({segment->D, segment->I, std::min(GetPosition(), GetSelectedRoom(segment->I).end)});
}

// The second part, which starts at the position, becomes the selected one.
void CClipTrimmerDlg::OnSplit() {
    const auto segment = BeginTrim(kSplit);
    if (!segment)
        return;
    const int index = m_timeline.GetSelectedIndex();
    m_timeline.InsertSegment(index + 1, {segment->D, GetPosition(), segment->O});
    ChangeSelectedSegment({segment->D, segment->I, GetPosition()});
    SelectSegment(index + 1, false);
    UpdateTrimButtons();
}
