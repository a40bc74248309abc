#pragma once

#include "media/core/XReferenceClock.h"
#include "media/input/XCaptureDevice.h"

// Colour bars at 75% with a 1 kHz tone at -18 dB on every channel, paced by the monotonic clock.
class CXVirtualCapture : public CXCaptureDevice {
public:
    explicit CXVirtualCapture(const VideoStandard& standard);

    bool Capture(LiveFrame& frame, std::stop_token stop) override;

private:
    LiveFrame m_bars;
    CXMonotonicClock m_clock;
    RefTime m_start = 0;
    int64_t m_frames = 0;
};
