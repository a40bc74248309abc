#include "designer/play/SchedulePlayer.h"

#include "common/foundation/TimeText.h"
#include "designer/window/DesignerMainWnd.h"

namespace {

constexpr int kActive = 1;
constexpr int kSecond = 100; // in a schedule's time
constexpr uint8_t kAllDays = 0x7F;

uint8_t GetDays(const GfxScheduleTime& schedule) {
    return schedule.days == 0 ? kAllDays : schedule.days & kAllDays;
}

int GetTimeOfDay(const QDateTime& now) {
    return now.time().msecsSinceStartOfDay() / 1000 * kSecond;
}

bool IsArmed(const GfxScheduleTime& schedule, QDate fired, QDate today) {
    return schedule.type == kActive && fired != today && GetDays(schedule) & 1 << (today.dayOfWeek() - Qt::Monday);
}

// A schedule is due for two seconds, so that a late tick does not miss it.
bool TakeIfDue(const GfxScheduleTime& schedule, QDate& fired, const QDateTime& now) {
    const int time = GetTimeOfDay(now);
    if (!IsArmed(schedule, fired, now.date()) || (time != schedule.time && time - kSecond != schedule.time))
        return false;
    fired = now.date();
    return true;
}

} // namespace

QString FormatSchedule(const GfxScheduleTime& schedule) {
    static constexpr const char* kDayNames[] = {"Mo.", "Tu.", "We.", "Th.", "Fr.", "Sa.", "Su."};
    if (schedule.type == 0)
        return {};
    QString text = FormatHms(int64_t{schedule.time} * 1000 / kSecond);
    if (GetDays(schedule) == kAllDays)
        return text;
    text += u' ';
    for (size_t day = 0; day < std::size(kDayNames); ++day) {
        if (schedule.days & 1 << day)
            text += kDayNames[day];
    }
    return text;
}

uint32_t CSchedulePlayer::PendingToday(const CDesignPage& page, const QDateTime& now) {
    const auto isPending = [&](const GfxScheduleTime& schedule, QDate fired) {
        return IsArmed(schedule, fired, now.date()) && schedule.time >= GetTimeOfDay(now);
    };
    return (isPending(page.ScheduleIn(), page.m_firedIn) ? kIn : 0u) |
           (isPending(page.ScheduleOut(), page.m_firedOut) ? kOut : 0u);
}

void CSchedulePlayer::RewindToCurrent() {
    m_position = GetStartTime(m_index);
}

bool CSchedulePlayer::Start() {
    for (int index = 0; CDesignPage* page = m_library.GetPage(index); ++index)
        page->m_firedIn = page->m_firedOut = {};
    return true;
}

void CSchedulePlayer::Tick() {
    const QDateTime now = m_clock();
    std::vector<int> going;
    std::vector<int> coming;
    for (int index = 0; CDesignPage* page = m_library.GetPage(index); ++index) {
        if (TakeIfDue(page->ScheduleOut(), page->m_firedOut, now))
            going.push_back(index);
        if (TakeIfDue(page->ScheduleIn(), page->m_firedIn, now))
            coming.push_back(index);
    }
    if (!going.empty())
        GetDesignerMainWnd()->PlayPageOut(going);
    if (!coming.empty())
        GetDesignerMainWnd()->PlayPage(coming);
}
