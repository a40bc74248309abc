#pragma once

#include "designer/play/PlayerBar.h"

#include <QDateTime>

class CDesignPage;
struct GfxScheduleTime;

// "10:00:00", or "10:00:00 Mo.Fr." unless it is for every day. Empty for an inactive schedule.
QString FormatSchedule(const GfxScheduleTime& schedule);

// While it is switched on, shows and clears pages at the times of day in their schedules, each once a calendar day.
class CSchedulePlayer : public CPlayerBar {
public:
    enum Pending : uint32_t { kIn = 1, kOut = 2 };

    using CPlayerBar::CPlayerBar;

    // Pending bits: which of the page's schedules are still to fire on that day.
    static uint32_t PendingToday(const CDesignPage& page, const QDateTime& now);
    void Tick() override;

    // Where the page that the Scheduler view has current would start in the library played as a list, in
    // milliseconds. The times of day decide what plays; this only follows the view.
    void UpdateReadouts() override { RewindToCurrent(); }
    void RewindToCurrent();
    int64_t GetPosition() const { return m_position; }

    // Local time.
    std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTime(); };

protected:
    bool Start() override;

private:
    int64_t m_position = 0;
};
