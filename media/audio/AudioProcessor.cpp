#include "media/audio/AudioProcessor.h"

#include <algorithm>

namespace {

constexpr float kMostGain = 100;

float ValidGain(float gain) {
    return gain > 0 ? std::min(gain, kMostGain) : 0;
}

} // namespace

CAudioProcessor::CAudioProcessor() {
    SetChannelMap();
    SetChannelGains({});
}

void CAudioProcessor::SetChannelMap(std::span<const int> map) {
    const std::lock_guard lock(m_settingsMutex);
    for (int channel = 0; channel < kAudioChannels; ++channel) {
        const int source = channel < std::ssize(map) ? map[channel] : channel;
        m_map[channel] = source >= 0 && source < kAudioChannels ? source : -1;
    }
}

ChannelMap CAudioProcessor::GetChannelMap() const {
    const std::lock_guard lock(m_settingsMutex);
    return m_map;
}

void CAudioProcessor::SetMasterGain(float gain) {
    const std::lock_guard lock(m_settingsMutex);
    m_masterGain = ValidGain(gain);
}

float CAudioProcessor::GetMasterGain() const {
    const std::lock_guard lock(m_settingsMutex);
    return m_masterGain;
}

void CAudioProcessor::SetChannelGains(std::span<const float> gains, uint32_t mask) {
    const std::lock_guard lock(m_settingsMutex);
    for (int channel = 0; channel < kAudioChannels; ++channel) {
        if (HasChannel(mask, channel))
            m_gains[channel] = channel < std::ssize(gains) ? ValidGain(gains[channel]) : 1;
    }
}

ChannelGains CAudioProcessor::GetChannelGains() const {
    const std::lock_guard lock(m_settingsMutex);
    return m_gains;
}

void CAudioProcessor::EnableDynamics(bool on) {
    const std::lock_guard lock(m_settingsMutex);
    if (!on)
        m_dynamics.reset();
    else if (!m_dynamics)
        m_dynamics.emplace(m_dynamicsParams);
}

void CAudioProcessor::SetDynamicsParams(const CXDynamicsParams& params) {
    const std::lock_guard lock(m_settingsMutex);
    m_dynamicsParams = params;
    if (m_dynamics)
        m_dynamics->SetParams(params);
}

CXDynamicsParams CAudioProcessor::GetDynamicsParams(bool* on) const {
    const std::lock_guard lock(m_settingsMutex);
    if (on)
        *on = m_dynamics.has_value();
    return m_dynamicsParams;
}

bool CAudioProcessor::ChangesNothing() const {
    for (int channel = 0; channel < kAudioChannels; ++channel) {
        if (m_map[channel] != channel || m_gains[channel] != 1)
            return false;
    }
    return m_masterGain == 1 && !m_dynamics;
}

void CAudioProcessor::ProcessAudio(std::span<int16_t> block) {
    const std::lock_guard lock(m_settingsMutex);
    // As on most channels, where each frame's sound would otherwise go through floating point and back for nothing.
    if (ChangesNothing())
        return;
    m_work.resize(block.size());
    for (size_t first = 0; first < block.size(); first += kAudioChannels) {
        for (int channel = 0; channel < kAudioChannels; ++channel)
            m_work[first + channel] = m_map[channel] < 0 ? 0 : block[first + m_map[channel]];
    }
    if (m_dynamics)
        m_dynamics->Process(m_work);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = SaturateSample(m_work[i] * m_masterGain * m_gains[i % kAudioChannels]);
}
