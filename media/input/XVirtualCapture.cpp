#include "media/input/XVirtualCapture.h"

#include "media/core/XFrameScaler.h"

#include <numbers>

namespace {

constexpr uint32_t kBarColors[] = {0xFFBFBFBF, 0xFFBFBF00, 0xFF00BFBF, 0xFF00BF00,
                                   0xFFBF00BF, 0xFFBF0000, 0xFF0000BF, 0xFF000000};
constexpr int kTonePeriod = kAudioSampleRate / 1000;
constexpr double kToneAmplitude = 4125;

CXAVFrame DrawBars(int width, int height) {
    CXAVFrame bars(width, height);
    for (int y = 0; y < bars.GetHeight(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(bars.GetData() + y * bars.GetPitch());
        for (int x = 0; x < width; ++x)
            row[x] = kBarColors[x * std::size(kBarColors) / width];
    }
    return bars;
}

} // namespace

CXVirtualCapture::CXVirtualCapture(const VideoStandard& standard) : m_bars(MakeBlackFrame(standard)) {
    CXFrameScaler().Convert(m_bars.picture, DrawBars(standard.width, standard.height));
    m_bars.SetStandard(standard);
}

bool CXVirtualCapture::Capture(LiveFrame& frame, std::stop_token stop) {
    const RefTime elapsed = FramesToTime(m_frames, m_bars.rate);
    // At first, and after the machine has slept.
    if (m_clock.Now() - (m_start + elapsed) > kSignalTimeoutMs * kRefTimePerMs)
        m_start = m_clock.Now() - elapsed;
    m_clock.WaitUntil(m_start + elapsed, stop);

    frame = m_bars;
    frame.sound.clear();
    const int64_t end = FramesToSamples(m_frames + 1, frame.rate);
    for (int64_t sample = FramesToSamples(m_frames++, frame.rate); sample < end; ++sample) {
        const double phase = 2 * std::numbers::pi * static_cast<double>(sample % kTonePeriod) / kTonePeriod;
        frame.sound.insert(frame.sound.end(), kAudioChannels, SaturateSample(kToneAmplitude * std::sin(phase)));
    }
    return true;
}
