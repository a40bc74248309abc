#pragma once

#include "media/core/MediaTypes.h"

#include <array>
#include <deque>
#include <mutex>
#include <span>

// The peak of each channel over the last fifth of a second, so that no reader who polls that often misses one.
// 65535 is 0 dB. Any thread.
class CAudioLevelMeter {
public:
    // A block in the engine's format.
    void Measure(std::span<const int16_t> block);
    void Reset();
    // Returns how many channels were copied; the rest of `levels` becomes 0.
    int GetLevels(std::span<uint16_t> levels) const;

private:
    struct BlockPeaks {
        std::array<int, kAudioChannels> peaks{};
        int samples = 0;
    };

    mutable std::mutex m_mutex;
    std::deque<BlockPeaks> m_recent;
    int m_recentSamples = 0;
};
