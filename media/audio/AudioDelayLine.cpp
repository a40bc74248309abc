#include "media/audio/AudioDelayLine.h"

#include <algorithm>

void CAudioDelayLine::Process(std::span<int16_t> block, int64_t delay) {
    const ptrdiff_t surplus = std::ssize(m_held) - std::max<int64_t>(delay, 0) * kAudioChannels;
    if (surplus > 0)
        m_held.erase(m_held.begin(), m_held.begin() + surplus);
    else
        m_held.insert(m_held.begin(), -surplus, 0);
    if (m_held.empty())
        return;
    m_held.insert(m_held.end(), block.begin(), block.end());
    std::copy_n(m_held.begin(), block.size(), block.begin());
    m_held.erase(m_held.begin(), m_held.begin() + std::ssize(block));
}
