#pragma once

#include <cstdint>
#include <span>

// The default sound card, playing interleaved 16-bit stereo. Where there is none it is silent; it never waits either
// way, so the caller's clock sets the pace. For one thread at a time.
class CSoundDevice {
public:
    explicit CSoundDevice(int sampleRate);
    CSoundDevice(const CSoundDevice&) = delete;
    CSoundDevice& operator=(const CSoundDevice&) = delete;
    ~CSoundDevice();

    // Plays the block after those before it. A backlog, as a card slower than the caller's clock builds, is dropped.
    void Play(std::span<const int16_t> stereo);

private:
    const int m_sampleRate;
    bool m_initialised = false;
    uint32_t m_device = 0;
};
