#pragma once

#include "graphics/compositor/items/GRFXPlane.h"
#include "graphics/objects/GfxTimer.h"

// A stopwatch or countdown, put together each frame from the object's ready-made glyphs. It runs from its first frame.
class CGRFXTimerItem : public CGRFXPlane {
public:
    CGRFXTimerItem(const PlaneSite& site, const CRect& rect, const CGfxTimer& timer);

    void TimerCommand(TimerCommandCode command, uint32_t data) override;

private:
    void Tick(int64_t time) override;

    const GfxTimerFields m_fields;
    int64_t m_base;        // milliseconds
    int64_t m_elapsed = 0; // of running, since the base was set
    bool m_countsDown;
    bool m_stopped = false;
    std::optional<int64_t> m_lastTick;
};
