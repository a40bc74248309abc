#include "graphics/compositor/items/TimerItem.h"

#include "graphics/compositor/render/PixelViews.h"

CGRFXTimerItem::CGRFXTimerItem(const PlaneSite& site, const CRect& rect, const CGfxTimer& timer)
    : CGRFXPlane(site, rect), m_fields(timer.GetFields()), m_base(static_cast<int32_t>(timer.GetStart())),
      m_countsDown(timer.GetDirection() != GfxTimerDirection::Up) {}

void CGRFXTimerItem::TimerCommand(TimerCommandCode command, uint32_t data) {
    switch (command) {
    case TimerCommandCode::Start:
    case TimerCommandCode::Stop:
        m_stopped = command == TimerCommandCode::Stop;
        break;
    case TimerCommandCode::SetDirection:
        m_countsDown = data != 0;
        break;
    case TimerCommandCode::SetTime:
        m_base = static_cast<int32_t>(data);
        m_elapsed = 0;
        break;
    }
}

void CGRFXTimerItem::Tick(int64_t time) {
    const int64_t last = std::exchange(m_lastTick, time).value_or(time);
    if (!m_stopped)
        m_elapsed += time - last;
    if (m_countsDown && m_elapsed > m_base && !m_stopped) {
        m_stopped = true;
        m_elapsed = m_base;
    }
    // The display repeats after a whole number of both its 100 hours and its 1000 minutes.
    constexpr int64_t kDisplayPeriod = int64_t{100} * 3'600'000;
    const int64_t value = std::max<int64_t>(m_countsDown ? m_base - m_elapsed : m_base + m_elapsed, 0) % kDisplayPeriod;

    GfxPixels pixels(m_rect.Width(), m_rect.Height());
    ComposeTimerDisplay(m_fields, static_cast<uint32_t>(value), [&pixels](const CGfxTimerGlyph& glyph, int x) {
        CopyRect32(pixels.View(), {x, 0}, glyph);
    });
    SetPixels(std::move(pixels));
}
