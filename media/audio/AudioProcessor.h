#pragma once

#include "media/audio/DynamicsProcessor.h"

#include <mutex>
#include <optional>
#include <vector>

// For each output channel its source channel, counted from 0; -1 is silence.
using ChannelMap = std::array<int, kAudioChannels>;
using ChannelGains = std::array<float, kAudioChannels>;

// The program's sound processing: channel map, then dynamics, then gains, saturating once at the end. Any thread may
// change the settings, which act on the next block.
class CAudioProcessor {
public:
    CAudioProcessor();

    // Channels beyond the map's end keep their own source, so an empty map is the identity.
    void SetChannelMap(std::span<const int> map = {});
    ChannelMap GetChannelMap() const;

    // Gains are factors from 0 to 100.
    void SetMasterGain(float gain);
    float GetMasterGain() const;
    // Sets the channels of the mask (bit 0 is the first); those beyond the end of `gains` become 1.
    void SetChannelGains(std::span<const float> gains, uint32_t mask = kAllChannels);
    ChannelGains GetChannelGains() const;

    void EnableDynamics(bool on);
    void SetDynamicsParams(const CXDynamicsParams& params);
    CXDynamicsParams GetDynamicsParams(bool* on = nullptr) const;

    // A block in the engine's format.
    void ProcessAudio(std::span<int16_t> block);

private:
    // With the lock held.
    bool ChangesNothing() const;

    mutable std::mutex m_settingsMutex;
    ChannelMap m_map;
    float m_masterGain = 1;
    ChannelGains m_gains;
    CXDynamicsParams m_dynamicsParams;
    std::optional<CDynamicsProcessor> m_dynamics;
    std::vector<float> m_work;
};
