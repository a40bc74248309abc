#pragma once

#include <QString>
#include <cstdint>
#include <deque>
#include <mutex>
#include <span>

// Mixes strings of cue tones over sound. Any thread.
class CDtmfGenerator {
public:
    static constexpr int kMostKeys = 16;
    static constexpr int kToneMs = 50;
    static constexpr int kGapMs = 50;

    // Sends the first kMostKeys keys (0-9, A-D, * and #; other characters are left out) on the mask's channels, or on
    // all for 0. A string that is still sounding is finished first, with a pause that keeps the two apart.
    void Send(const QString& keys, uint32_t channelMask);
    // Drops what has not sounded yet.
    void Reset();
    // Adds the next tones to a block in the engine's format.
    void Mix(std::span<int16_t> block);

private:
    struct Sequence {
        // Indexes into kDtmfKeys.
        std::vector<int> keys;
        uint32_t channelMask;
    };

    std::mutex m_mutex;
    std::deque<Sequence> m_waiting;
    // In samples, within the first sequence.
    int m_position = 0;
};
