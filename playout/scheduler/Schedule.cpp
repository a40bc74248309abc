#include "playout/scheduler/Schedule.h"

#include <algorithm>

namespace {

constexpr int64_t kMsPerSecond = 1000;
constexpr int64_t kMsPerHundredth = 10;
// The clock is looked at once a second, so a timed start is allowed that much early rather than missed.
constexpr int64_t kTimedStartLead = kMsPerSecond;

int64_t DropFraction(int64_t time) {
    return time - time % kMsPerSecond;
}

bool HasDailyTime(const CBlockItem& playlist) {
    const int64_t time = playlist.GetScheduleHundredths() * kMsPerHundredth;
    return playlist.GetScheduleType() == CBlockItem::ScheduleType::Daily && time >= 0 && time < kMsPerDay;
}

int64_t GetTimeOnDayOf(const CBlockItem& playlist, int64_t moment) {
    return moment - moment % kMsPerDay + playlist.GetScheduleHundredths() * kMsPerHundredth;
}

bool RunsOnDayOf(const CBlockItem& playlist, int64_t moment) {
    // The clock's first day, 1 January 1601, was a Monday.
    const int64_t weekday = moment / kMsPerDay % 7;
    return playlist.GetDayMask() == 0 || (playlist.GetDayMask() >> weekday & 1);
}

} // namespace

std::optional<Occurrence> FindDueOccurrence(const CBlockItem& playlist, StartTrigger trigger, int64_t now,
                                            std::optional<int64_t> previous) {
    const bool byTone = trigger == StartTrigger::CueTone;
    if (!HasDailyTime(playlist) || byTone != (playlist.GetCueStart() > 0))
        return {};
    now = DropFraction(now);
    int64_t earliest = now - (byTone ? playlist.GetCueStart() : 0);
    // The times between the two looks were never seen: the clock was stepped, or the tick was held up.
    if (!byTone && previous)
        earliest = std::clamp(DropFraction(*previous), now - kMaxStartLateness + kMsPerSecond, now);
    const int64_t latest = now + (byTone ? playlist.GetCueStart() : kTimedStartLead);
    for (const int day : {0, -1, 1}) {
        const int64_t time = GetTimeOnDayOf(playlist, now + day * kMsPerDay);
        if (time >= earliest && time <= latest && RunsOnDayOf(playlist, time))
            return Occurrence{playlist.GetId(), time};
    }
    return {};
}

bool MayStopOnCue(const CBlockItem& playlist, const Occurrence& started, int64_t now) {
    if (playlist.GetScheduleType() == CBlockItem::ScheduleType::None || playlist.GetCueStop() <= 0)
        return false;
    now = DropFraction(now);
    int64_t time = GetTimeOnDayOf(playlist, now);
    if (started.playlistId == playlist.GetId())
        time = started.time;
    else if (time - now > kMsPerDay / 2)
        time -= kMsPerDay;
    return time + playlist.GetCueStop() <= now;
}
