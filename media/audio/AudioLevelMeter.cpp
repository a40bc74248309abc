#include "media/audio/AudioLevelMeter.h"

#include <algorithm>

namespace {

constexpr int kWindowSamples = kAudioSampleRate / 5;
constexpr int kFullScaleSample = 32767;
constexpr int kFullScaleLevel = 65535;

} // namespace

void CAudioLevelMeter::Measure(std::span<const int16_t> block) {
    BlockPeaks measured = {.samples = static_cast<int>(block.size() / kAudioChannels)};
    if (measured.samples == 0)
        return;
    for (int sample = 0; sample < measured.samples; ++sample) {
        for (int channel = 0; channel < kAudioChannels; ++channel) {
            int& peak = measured.peaks[channel];
            peak = std::max(peak, std::abs(block[sample * kAudioChannels + channel]));
        }
    }
    const std::lock_guard lock(m_mutex);
    m_recent.push_back(measured);
    m_recentSamples += measured.samples;
    while (m_recentSamples - m_recent.front().samples >= kWindowSamples) {
        m_recentSamples -= m_recent.front().samples;
        m_recent.pop_front();
    }
}

void CAudioLevelMeter::Reset() {
    const std::lock_guard lock(m_mutex);
    m_recent.clear();
    m_recentSamples = 0;
}

int CAudioLevelMeter::GetLevels(std::span<uint16_t> levels) const {
    std::ranges::fill(levels, 0);
    const int count = std::min<int>(levels.size(), kAudioChannels);
    const std::lock_guard lock(m_mutex);
    for (int channel = 0; channel < count; ++channel) {
        int peak = 0;
        for (const BlockPeaks& block : m_recent)
            peak = std::max(peak, block.peaks[channel]);
        levels[channel] = std::min(peak, kFullScaleSample) * kFullScaleLevel / kFullScaleSample;
    }
    return count;
}
