#include "media/audio/DtmfGenerator.h"

#include "media/audio/Dtmf.h"
#include "media/core/MediaTypes.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int kSamplesPerMs = kAudioSampleRate / 1000;
constexpr int kToneSamples = CDtmfGenerator::kToneMs * kSamplesPerMs;
constexpr int kKeySamples = kToneSamples + CDtmfGenerator::kGapMs * kSamplesPerMs;
constexpr int kPauseSamples = 400 * kSamplesPerMs;
// Keeps a tone from clicking.
constexpr int kRampSamples = 1 * kSamplesPerMs;
// Of each of the two frequencies: -12 dB.
constexpr double kAmplitude = 8192;
// Bounds a playlist that loops over tones faster than they can sound.
constexpr size_t kMostWaiting = 16;

float ToneSample(int key, int position) {
    const double phase = 2 * std::numbers::pi * position / kAudioSampleRate;
    const double row = kDtmfFrequencies[key / kDtmfGroupSize];
    const double column = kDtmfFrequencies[kDtmfGroupSize + key % kDtmfGroupSize];
    const double ramp = std::min({position, kToneSamples - position, kRampSamples}) / double{kRampSamples};
    return static_cast<float>(kAmplitude * ramp * (std::sin(row * phase) + std::sin(column * phase)));
}

} // namespace

void CDtmfGenerator::Send(const QString& keys, uint32_t channelMask) {
    Sequence sequence = {.channelMask = channelMask == 0 ? kAllChannels : channelMask};
    for (const QChar character : keys) {
        const size_t key = kDtmfKeys.find(character.toUpper().toLatin1());
        if (key != kDtmfKeys.npos && sequence.keys.size() < kMostKeys)
            sequence.keys.push_back(static_cast<int>(key));
    }
    const std::lock_guard lock(m_mutex);
    if (!sequence.keys.empty() && m_waiting.size() < kMostWaiting)
        m_waiting.push_back(std::move(sequence));
}

void CDtmfGenerator::Reset() {
    const std::lock_guard lock(m_mutex);
    m_waiting.clear();
    m_position = 0;
}

void CDtmfGenerator::Mix(std::span<int16_t> block) {
    const std::lock_guard lock(m_mutex);
    for (; !block.empty() && !m_waiting.empty(); block = block.subspan(kAudioChannels)) {
        const Sequence& sequence = m_waiting.front();
        const int keysEnd = static_cast<int>(sequence.keys.size()) * kKeySamples;
        if (m_position < keysEnd && m_position % kKeySamples < kToneSamples) {
            const float tone = ToneSample(sequence.keys[m_position / kKeySamples], m_position % kKeySamples);
            for (int channel = 0; channel < kAudioChannels; ++channel) {
                if (HasChannel(sequence.channelMask, channel))
                    block[channel] = SaturateSample(block[channel] + tone);
            }
        }
        if (++m_position == keysEnd + kPauseSamples) {
            m_waiting.pop_front();
            m_position = 0;
        }
    }
}
