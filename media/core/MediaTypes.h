#pragma once

#include "platform/system/Clock.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

using RefDuration = std::chrono::duration<RefTime, std::ratio<1, kRefTimePerSecond>>;

constexpr RefTime kNoTime = std::numeric_limits<RefTime>::min();
constexpr RefTime kEndlessTime = std::numeric_limits<RefTime>::max();

// The results of engine operations; negative is failure.
enum MediaResult {
    kMediaOk = 0,
    kMediaFailed = -1,
    kMediaCannotOpen = -2,
    kMediaEndOfStream = -3,
    kMediaNoData = -4, // nothing for the time asked, though the stream has not ended
};

// All sound in the engine is interleaved 16-bit PCM in this one format.
constexpr int kAudioSampleRate = 48000;
constexpr int kAudioChannels = 16;

// In a channel mask, bit 0 is the first channel.
constexpr uint32_t kAllChannels = 0xFFFFFFFF;

constexpr bool HasChannel(uint32_t mask, int channel) {
    return (mask >> channel & 1) != 0;
}

struct AudioFormat {
    int bitsPerSample = 16;
    int channels = kAudioChannels;
    int sampleRate = kAudioSampleRate;
};

enum class FieldMode { Unknown = 0, Progressive = 1, TopFirst = 2, BottomFirst = 3 };

constexpr bool IsInterlaced(FieldMode mode) {
    return mode == FieldMode::TopFirst || mode == FieldMode::BottomFirst;
}

// The pixel format of the frames that a player delivers.
enum class OutputMode { Bgra = 1, Uyvy = 2, Yuyv = 3, Yvyu = 4 };

struct Ratio {
    int numerator = 0;
    int denominator = 1;

    bool IsValid() const { return numerator > 0 && denominator > 0; }
    double ToDouble() const { return static_cast<double>(numerator) / denominator; }
    bool operator==(const Ratio&) const = default;
};

// When a frame starts at the given rate. Exact however long the count runs.
RefTime FramesToTime(int64_t frames, Ratio rate);
// The frame that is showing at the time.
int64_t TimeToFrames(RefTime time, Ratio rate);
// The audio samples that lie before a frame.
int64_t FramesToSamples(int64_t frames, Ratio rate);
// The audio samples of one frame: 1601 or 1602 at 29.97.
int SamplesInFrame(int64_t frame, Ratio rate);
// The nearest audio sample.
int64_t TimeToSamples(RefTime time);

// The nearest value that a sample can hold.
inline int16_t SaturateSample(float value) {
    return static_cast<int16_t>(std::lrintf(std::clamp(value, -32768.0f, 32767.0f)));
}
