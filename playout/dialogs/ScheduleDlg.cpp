#include "playout/dialogs/ScheduleDlg.h"

#include "common/foundation/NumberText.h"
#include "common/kit/ControlHelpers.h"
#include "playout/model/ProgramEdits.h"
#include "playout/model/Programs.h"

namespace {

constexpr const char* kDayNames[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr int kDayCount = int(std::size(kDayNames));

// A cue's edit follows its button.
constexpr int GetCueEditId(int buttonId) {
    return buttonId + 1;
}

CBlockItem* FindPlaylist(ItemId id) {
    CPlayItem* const item = FindItemInPrograms(id);
    return item ? item->As<CBlockItem>() : nullptr;
}

uint32_t GetShownDays(uint32_t mask) {
    return mask & CBlockItem::kEveryDay ? mask & CBlockItem::kEveryDay : CBlockItem::kEveryDay;
}

} // namespace

CScheduleDlg::CScheduleDlg(const CBlockItem& playlist)
    : CEditDlg("Schedule", {260, 184}), m_playlistId(playlist.GetId()) {}

void CScheduleDlg::CreateControls() {
    const CBlockItem* const playlist = FindPlaylist(m_playlistId);
    if (!playlist)
        return EndDialog(kIdCancel);

    AddLabel("Time", {4, 4, 32, 22});
    m_time.Create(Style::TabChild, {40, 4, 120, 26}, this, kTime);
    m_time.SetTime(playlist->GetScheduleHundredths() < 0
                       ? QTime::currentTime()
                       : QTime::fromMSecsSinceStartOfDay(int(playlist->GetScheduleTime() % kMsPerDay)));
    BindCommand(kTime, CommandCode::TimeChange, [this] { m_timeChanged = true; });

    AddToggle(kEveryDay, "Every day", {136, 4, 74, 22}, [this] { SetDayMask(0); });
    for (int day = 0; day < kDayCount; ++day) {
        AddToggle(kMonday + day, kDayNames[day], {4 + 36 * day, 30, 36, 22},
                  [this, day] { SetDayMask(GetShownDays(m_dayMask) ^ (1u << day)); });
    }
    SetDayMask(playlist->GetDayMask());

    AddCueRow(kStartOnCue, "Start on Cue tone", "From start +/- ", playlist->GetCueStart(), 60);
    AddCueRow(kStopOnCue, "Stop on Cue tone", "Check after ", playlist->GetCueStop(), 86);
    AddButton(kActive, "Active", {(GetWidth() - 160) / 2, 122, 160, 22}, {},
              ButtonStyle::PushLike | ButtonStyle::AutoCheckBox);
    CheckDlgButton(kActive, playlist->GetScheduleType() != CBlockItem::ScheduleType::None);
}

void CScheduleDlg::AddCueRow(int buttonId, const QString& text, const QString& label, int32_t time, int y) {
    const int editId = GetCueEditId(buttonId);
    const auto setOn = [=, this](bool on) {
        CheckDlgButton(buttonId, on);
        EnableDlgItem(this, editId, on);
    };
    AddToggle(buttonId, text, {4, y, 108, 22}, [=, this] { setOn(!IsDlgButtonChecked(buttonId)); });
    AddLabel(label, {112, y, 72, 22}, StaticStyle::VCenter | StaticStyle::Right);
    AddEdit(editId, FormatDoubleMax2OrEmpty(time / 1000.0), {184, y, 36, 22});
    AddLabel(" sec", {220, y, 36, 22});
    setOn(time > 0);
}

void CScheduleDlg::SetDayMask(uint32_t mask) {
    m_dayMask = mask;
    const uint32_t days = GetShownDays(mask);
    CheckDlgButton(kEveryDay, days == CBlockItem::kEveryDay);
    for (int day = 0; day < kDayCount; ++day)
        CheckDlgButton(kMonday + day, (days >> day) & 1);
}

std::optional<int32_t> CScheduleDlg::ReadCueTime(int buttonId) {
    if (!IsDlgButtonChecked(buttonId))
        return 0;
    const int64_t time = SecondsToMs(GetDlgItemDouble(this, GetCueEditId(buttonId)));
    if (time > 0 && time <= std::numeric_limits<int32_t>::max())
        return int32_t(time);
    Refuse(GetCueEditId(buttonId));
    return {};
}

void CScheduleDlg::OnOK() {
    const std::optional<int32_t> cueStart = ReadCueTime(kStartOnCue);
    const std::optional<int32_t> cueStop = cueStart ? ReadCueTime(kStopOnCue) : std::nullopt;
    if (!cueStop)
        return;
    CBlockItem* const playlist = FindPlaylist(m_playlistId);
    if (!playlist)
        return EndDialog(kIdCancel);

    const bool active = IsDlgButtonChecked(kActive);
    CNameValueList schedule;
    const auto type = active ? CBlockItem::ScheduleType::Daily : CBlockItem::ScheduleType::None;
    schedule.Add("SHType", QString::number(int(type)));
    if (active || m_timeChanged)
        schedule.Add("SHTime", QString::number(m_time.GetTime().msecsSinceStartOfDay() / 1000 * 100));
    schedule.Add("SHDate", QString::number(m_dayMask));
    schedule.Add("CueSecStart", QString::number(*cueStart));
    schedule.Add("CueSecStop", QString::number(*cueStop));
    ProgramEdits::SetProperties(*playlist, schedule);
    EndDialog(kIdOk);
}
