#include "designer/dialogs/PlayScheduleDlg.h"

#include "common/kit/ControlHelpers.h"
#include "common/kit/MkButton.h"

namespace {

constexpr uint32_t kToggle = Style::TabChild | ButtonStyle::AutoCheckBox | ButtonStyle::PushLike;
constexpr uint8_t kAllDays = 0x7F;
constexpr int kUnitsPerSecond = 100;

struct DayButton {
    const char* text;
    CPoint place;
};

constexpr DayButton kDays[] = {
    {"Mon", {136, 28}},  {"Tue", {136, 52}}, {"Wed", {136, 76}},  {"Thu", {136, 100}},
    {"Fri", {136, 124}}, {"Sat", {174, 88}}, {"Sun", {174, 112}},
};

} // namespace

CPlayScheduleDlg::CPlayScheduleDlg(const GfxScheduleTime& schedule) : m_schedule(schedule) {
    m_windowSize = {260, 212};
}

void CPlayScheduleDlg::OnInitDialog() {
    SetWindowText("Schedule");
    CreateTimePicker();
    CreateMkButton("Every day", kToggle, 136, 4, 74, 22, this, kEveryDay);
    BindCommand(kEveryDay, [this] { SetDays(0); });
    for (int id = kMonday; const DayButton& day : kDays) {
        CreateMkButton(day.text, kToggle, day.place.x, day.place.y, 36, 22, this, id);
        BindCommand(id++, [this] { SetDays(GetPressedDays()); });
    }
    CreateMkButton("Active", kToggle, 40, 124, 80, 22, this, kActive)->SetCheck(m_schedule.type != 0);
    CreateOkCancelButtons();
    SetDays(m_schedule.days);
}

void CPlayScheduleDlg::CreateTimePicker() {
    CreateStaticControl("Time", Style::VisibleChild | StaticStyle::VCenter, 4, 4, 32, 22, this);
    m_picker.Create(Style::TabChild, {40, 4, 120, 26}, this, kTime);
    const int seconds = m_schedule.time / kUnitsPerSecond;
    const QTime stored(seconds / 3600, seconds / 60 % 60, seconds % 60);
    m_picker.SetTime(m_schedule.time >= 0 && stored.isValid() ? stored : QTime::currentTime());
    BindCommand(kTime, CommandCode::TimeChange, [this] { m_timeChanged = true; });
}

void CPlayScheduleDlg::SetDays(uint8_t days) {
    m_schedule.days = days;
    const bool everyDay = days == 0 || days == kAllDays;
    CheckDlgButton(kEveryDay, everyDay);
    for (int day = 0; day < std::ssize(kDays); ++day)
        CheckDlgButton(kMonday + day, everyDay || (days >> day & 1));
}

uint8_t CPlayScheduleDlg::GetPressedDays() const {
    uint8_t days = 0;
    for (int day = 0; day < std::ssize(kDays); ++day)
        days |= IsDlgButtonChecked(kMonday + day) << day;
    return days;
}

void CPlayScheduleDlg::OnOK() {
    m_schedule.type = IsDlgButtonChecked(kActive);
    if (m_schedule.type != 0 || m_timeChanged)
        m_schedule.time = QTime(0, 0).secsTo(m_picker.GetTime()) * kUnitsPerSecond;
    CWDlgClass::OnOK();
}
