#include "media/audio/DtmfDetector.h"

#include "media/audio/Dtmf.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace {

// A window of 15 ms, which tells neighbouring rows apart, is judged every 5 ms.
constexpr size_t kWindowSamples = 720;
constexpr size_t kHopSamples = 240;
// Windows in a row that press a key or release it, and that end a string.
constexpr int kPressWindows = 4;
constexpr int kReleaseWindows = 5;
constexpr int kEndWindows = 50;
constexpr qsizetype kLongestString = 255;
// The same string on another channel within this many samples is the same signal.
constexpr int64_t kEchoSamples = kAudioSampleRate / 10;

// Mean squares. The weakest tone is at -45 dB; the rest are ratios.
constexpr double kLeastPower = 184.0 * 184 / 2;
constexpr double kMostTwist = 8;
constexpr double kLeastLead = 5;
// Speech and music spread their power; a key has most of it in its two tones.
constexpr double kLeastShare = 0.7;

using Powers = std::array<double, kDtmfFrequencies.size()>;

// The mean square of each frequency, by Goertzel's recurrence.
Powers MeasureTones(std::span<const float> window) {
    Powers factor, last{}, beforeLast{}, powers;
    for (size_t tone = 0; tone < powers.size(); ++tone)
        factor[tone] = 2 * std::cos(2 * std::numbers::pi * kDtmfFrequencies[tone] / kAudioSampleRate);
    for (const float sample : window) {
        for (size_t tone = 0; tone < powers.size(); ++tone)
            beforeLast[tone] = std::exchange(last[tone], sample + factor[tone] * last[tone] - beforeLast[tone]);
    }
    for (size_t tone = 0; tone < powers.size(); ++tone) {
        const double a = last[tone];
        const double b = beforeLast[tone];
        powers[tone] = 2 * (a * a + b * b - factor[tone] * a * b) / (kWindowSamples * kWindowSamples);
    }
    return powers;
}

// The index of the tone that stands out from the rest of its group, or -1.
int FindLeader(std::span<const double> group) {
    const auto leader = std::ranges::max_element(group);
    const auto rivals = std::ranges::count_if(group, [&](double power) { return power * kLeastLead > *leader; });
    return *leader >= kLeastPower && rivals == 1 ? static_cast<int>(leader - group.begin()) : -1;
}

char FindKey(std::span<const float> window) {
    const double total = std::inner_product(window.begin(), window.end(), window.begin(), 0.0) / kWindowSamples;
    if (total < kLeastPower)
        return 0;
    const Powers powers = MeasureTones(window);
    const int row = FindLeader(std::span(powers).first(kDtmfGroupSize));
    const int column = FindLeader(std::span(powers).last(kDtmfGroupSize));
    if (row < 0 || column < 0)
        return 0;
    const auto [weak, strong] = std::minmax(powers[row], powers[kDtmfGroupSize + column]);
    const bool isKey = strong <= weak * kMostTwist && weak + strong >= total * kLeastShare;
    return isKey ? kDtmfKeys[row * kDtmfGroupSize + column] : 0;
}

} // namespace

QString CDtmfDetector::Channel::Step(char key) {
    run = key == candidate ? std::min(run + 1, kPressWindows) : 1;
    candidate = key;
    if (key != 0 && key != held && run == kPressWindows) {
        held = key;
        keys += QLatin1Char(key);
    }
    quietWindows = key != 0 && key == held ? 0 : std::min(quietWindows + 1, kEndWindows);
    if (quietWindows == kReleaseWindows)
        held = 0;
    return quietWindows == kEndWindows || keys.size() == kLongestString ? std::exchange(keys, {}) : QString();
}

std::vector<DtmfDetection> CDtmfDetector::Process(std::span<const int16_t> block, uint32_t channelMask) {
    std::vector<DtmfDetection> found;
    m_samples += std::ssize(block) / kAudioChannels;
    for (int index = 0; index < kAudioChannels; ++index) {
        Channel& channel = m_channels[index];
        if (!HasChannel(channelMask, index)) {
            channel = {};
            continue;
        }
        for (size_t i = index; i < block.size(); i += kAudioChannels) {
            channel.window.push_back(block[i]);
            if (channel.window.size() < kWindowSamples)
                continue;
            const DtmfDetection detection = {channel.Step(FindKey(channel.window)), index};
            channel.window.erase(channel.window.begin(), channel.window.begin() + kHopSamples);
            if (!detection.keys.isEmpty() && !IsEcho(detection))
                found.push_back(detection);
        }
    }
    return found;
}

bool CDtmfDetector::IsEcho(const DtmfDetection& detection) {
    if (detection.keys == m_last.keys && detection.channel != m_last.channel &&
        m_samples - m_lastSample <= kEchoSamples)
        return true;
    m_last = detection;
    m_lastSample = m_samples;
    return false;
}
