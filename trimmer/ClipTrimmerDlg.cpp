#include "trimmer/ClipTrimmerDlg.h"

#include "common/dialogs/AboutDlg.h"
#include "common/kit/ControlHelpers.h"
#include "common/kit/MkMessageBox.h"
#include "common/kit/WndLayout.h"

namespace {

constexpr int kStatusTimer = 702;
constexpr int kStatusPeriodMs = 200;
constexpr int kAboutCommand = 16;
constexpr ColorRef kRunningPointer = 0xC00000;
constexpr ColorRef kStoppedPointer = 0xC0C0C0;
// Far beyond any clip, and small enough that sums of requested times cannot overflow.
constexpr RefTime kLongestTime = kEndlessTime / 8;

} // namespace

CClipTrimmerDlg::CClipTrimmerDlg(TrimHandOff request)
    : m_trim(std::move(request)), m_segmentsPage(m_trim.segments, [this](int index) { OnSegmentChosen(index); }),
      m_audioPage(m_monitor, [this](int stream) { m_monitor.SetAudioStream(stream, GetPosition()); }) {
    m_style = Style::MainWindow;
    m_clientSize = {784, 442};
}

TrimHandOff CClipTrimmerDlg::GetReply() const {
    TrimHandOff reply = {.idText = m_trim.idText, .path = m_trim.path, .segments = m_trim.segments};
    // A segment that was shrunk to nothing at the end keeps its out point, and so is left out.
    for (CXTrimmerSegment& segment : reply.segments)
        if (segment.O == m_clip.duration && segment.I < segment.O)
            segment.O = 0;
    return reply;
}

// The window ----------------------------------------------------------------------------------------------------------

void CClipTrimmerDlg::OnInitDialog() {
    SetWindowText("Velt Trimmer");
    SetMinTrackSize({640, 466});
    AppendSystemMenu("&About...", kAboutCommand);

    m_timeline.AttachSegmentList(m_trim.segments);
    m_timeline.SetTrackDelay(0);
    m_timeline.CreateAt(Style::TabChild | TrimmerStyle::EditSegments, 0, 0, 1, 1, this, kTimeline);
    CreateTimeControls();
    CreateTabs();
    CreateButtons();
    m_preview.Create(this, kPreview);

    if (!m_monitor.Start())
        return Abort("Cannot initialize play driver!");
    if (m_trim.path.isEmpty())
        return Abort("There is no clip to trim.\nStart the trimmer from a playlist, or with the path of a clip.");
    if (!LoadClip())
        return Abort("Cannot open the clip\n" + m_trim.path);

    SetTopMost(m_trim.caller != 0);
    m_timeline.SetFocus();
    FollowPlayer();
    SetTimer(kStatusTimer, kStatusPeriodMs);
}

void CClipTrimmerDlg::CreateTimeControls() {
    constexpr uint32_t kLabel = Style::VisibleChild | StaticStyle::Center | StaticStyle::VCenter;
    for (TimeColumn& column : m_columns) {
        CreateStaticControlUnsized(column.title, kLabel, this, column.labelId);
        CreateMkButtonUnsized({}, kStateButton, this, column.lockId);
        BindCommand(column.lockId, [this, time = column.time] { SetLockMode(time); });
        column.field.Create(this, column.fieldId);
    }
    CreateStaticControlUnsized("Position", kLabel, this, kPositionLabel);
    m_positionField.Create(this, kPosition);
    CreateStaticControlUnsized("Total Duration", kLabel, this, kTotalLabel);
    CreateStaticControlUnsized("00:00:00.00", kLabel | Style::Border, this, kTotal);
}

void CClipTrimmerDlg::CreateTabs() {
    m_tabs.m_backColor = m_tabs.m_bandColor = m_backColor;
    m_tabs.AddPage(&m_segmentsPage, "Segments");
    m_tabs.AddPage(&m_audioPage, "Audio");
    m_tabs.AddPage(&m_shortcutsPage, "Shortcuts");
    m_tabs.Create(Style::VisibleChild | Style::Border, {}, this, kTabs);
    m_tabs.SelectTab(1, true);
}

void CClipTrimmerDlg::CreateButtons() {
    const auto add = [this](const char* text, ControlId id, std::function<void()> action) {
        CreateMkButtonUnsized(text, kStateButton, this, id);
        BindCommand(id, std::move(action));
    };
    add("Play", kPlay, [this] { Play(); });
    add("Pause", kPause, [this] { Pause(); });
    add("Stop", kStop, [this] {
        GetPlayer().Stop();
        FollowPlayer();
    });
    add("IN", kTrimIn, [this] { OnTrimIn(); });
    add("Split", kSplit, [this] { OnSplit(); });
    add("OUT", kTrimOut, [this] { OnTrimOut(); });
    CreateJogButtons();
    CreateMkButtonUnsized("Cancel", Style::TabChild, this, kIdCancel);
    CreateMkButtonUnsized("OK", Style::TabChild | ButtonStyle::Default, this, kIdOk);
}

void CClipTrimmerDlg::Abort(const QString& reason) {
    MkMessageBox(this, reason, "Error", MessageFlag::IconError | MessageFlag::TopMost);
    EndDialog(kIdAbort);
}

void CClipTrimmerDlg::OnDestroy() {
    CWDlgClass::OnDestroy();
    m_monitor.Close();
}

void CClipTrimmerDlg::OnSysCommand(int id) {
    if (id == kAboutCommand)
        AboutBox(this);
}

void CClipTrimmerDlg::OnSize(int width, int height) {
    constexpr int kTabsWidth = 230;
    constexpr int kFieldWidth = 80;
    constexpr int kRowHeight = 18;
    constexpr int kButtonWidth = 40;
    constexpr int kButtonRow[] = {kPlay,      kPause,        kStop,          kIdNone,       kTrimIn,
                                  kSplit,     kTrimOut,      kIdNone,        kMinuteBack,   kSecondBack,
                                  kFrameBack, kFrameForward, kSecondForward, kMinuteForward};
    const int videoHeight = std::max(height - 124, 196);
    m_preview.MoveWindow(0, 0, std::max(width - kTabsWidth, 244), videoHeight);
    // Handing the sink over again brings the paused picture at the new size.
    m_monitor.GetOutput().SetVideoWindow(&m_preview);

    CWndLayout layout(this);
    layout.AddItem(kTabs, width - kTabsWidth, 0, kTabsWidth, videoHeight);
    const auto addField = [&](int labelId, int fieldId, int x) {
        layout.AddItem(labelId, x, videoHeight + 4, kFieldWidth, kRowHeight);
        layout.AddItem(fieldId, x, videoHeight + 4 + kRowHeight, kFieldWidth, kRowHeight);
    };
    for (int x = 2; const TimeColumn& column : m_columns) {
        addField(column.labelId, column.fieldId, x);
        layout.AddItem(column.lockId, x + kFieldWidth, videoHeight + 4, kRowHeight, kRowHeight);
        x += 106;
    }
    addField(kPositionLabel, kPosition, 338);
    addField(kTotalLabel, kTotal, 422);
    layout.AddItem(kTimeline, 2, videoHeight + 44, width - 4, 30);
    for (int x = (width - int(std::size(kButtonRow)) * kButtonWidth) / 2; const int id : kButtonRow) {
        layout.AddItem(id, x, videoHeight + 78, kButtonWidth, kRowHeight);
        x += kButtonWidth;
    }
    layout.AddItem(kIdCancel, 2, height - 26, 64, 24);
    layout.AddItem(kIdOk, width - 66, height - 26, 64, 24);
}

// The player ----------------------------------------------------------------------------------------------------------

bool CClipTrimmerDlg::LoadClip() {
    if (!m_monitor.OpenClip(m_trim.path))
        return false;
    m_clip = ClipTiming::Of(m_monitor.GetInfo());
    m_timeline.SetRange(0, m_clip.duration);
    m_timeline.m_frameTiming = CXTrimmer::FrameTiming::Of(m_clip.rate.numerator, m_clip.rate.denominator);
    SetDlgItemText(kTotal, m_clip.ToTimeCode(m_clip.duration).ToText());

    if (m_timeline.GetSegmentCount() == 0)
        m_timeline.AddSegment({.D = m_trim.GetId()});
    for (CXTrimmerSegment& segment : m_trim.segments) {
        segment.I = std::clamp<RefTime>(segment.I, 0, kLongestTime);
        segment.O = segment.O == 0 ? m_clip.duration : std::clamp<RefTime>(segment.O, 0, kLongestTime);
    }
    if (!SelectSegment(std::max(m_trim.selectedIndex, 0), true)) {
        ShowSelectedSegment();
        SetPosition(0);
    }
    return true;
}

// A paused clip goes on where it is; a stopped one starts at the selected segment.
void CClipTrimmerDlg::Play() {
    if (const auto segment = m_timeline.GetSelectedSegment()) {
        GetPlayer().SetMarks(0, 0, segment->I);
        GetPlayer().Play();
        FollowPlayer();
    }
}

void CClipTrimmerDlg::Pause() {
    GetPlayer().Pause();
    FollowPlayer();
}

void CClipTrimmerDlg::OnTimer(int id) {
    if (id != kStatusTimer)
        return CWDlgClass::OnTimer(id);
    FollowPlayer();
    m_audioPage.ShowLevels();
}

// Also takes the position at which the player has come to rest, so that the time is that of the picture.
void CClipTrimmerDlg::FollowPlayer() {
    const PlayerStatus status = GetPlayer().GetStatus();
    const PlayerState state = !status.active  ? PlayerState::Idle
                              : status.paused ? PlayerState::Paused
                                              : PlayerState::Playing;
    const bool changed = std::exchange(m_shownState, state) != state;
    if (changed) {
        CheckRadioButton(kPlay, kStop, !status.active ? kStop : status.paused ? kPause : kPlay);
        m_timeline.m_frameColor = status.active ? kRunningPointer : kStoppedPointer;
        m_timeline.Invalidate();
    }
    if (changed || state == PlayerState::Playing)
        ShowPosition(status.position);
}

void CClipTrimmerDlg::ShowPosition(RefTime position) {
    m_timeline.SetPosition(position);
    SelectSegmentAt(GetPosition());
    m_positionField.ShowTimeCode(GetPosition());
    UpdateTrimButtons();
}

void CClipTrimmerDlg::SetPosition(RefTime position) {
    GetPlayer().Seek(std::clamp<RefTime>(position, 0, m_clip.duration));
    FollowPlayer();
    ShowPosition(position);
}
