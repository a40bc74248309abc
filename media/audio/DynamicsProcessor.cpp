#include "media/audio/DynamicsProcessor.h"

#include <algorithm>
#include <cmath>

namespace {

// The gain is worked out once for so many samples (10 ms, which holds a peak of the lowest tones), and glides between.
constexpr size_t kStepSamples = 480;
constexpr double kFullScale = 32768;
// In dB. The lift is greatest at the threshold and has fallen to nothing at the noise floor.
constexpr double kThreshold = -50;
constexpr double kNoiseFloor = -70;
constexpr double kRatio = 2;
constexpr double kSilence = -120;
constexpr double kMostGain = 40;

double ToFactor(double decibels) {
    return std::pow(10.0, std::clamp(decibels, kSilence, kMostGain) / 20);
}

// The lesser of two values, with the corner rounded off where they are less than `width` apart.
double SoftMin(double a, double b, double width) {
    const double overlap = width - std::abs(a - b);
    return std::min(a, b) - (overlap > 0 ? overlap / width * overlap / 4 : 0);
}

} // namespace

CDynamicsProcessor::CDynamicsProcessor(const CXDynamicsParams& params) : m_params(params) {
    const double level = ToFactor(std::min(params.initialLevel, 0.0));
    m_pairs.fill({level, GainFor(level)});
}

void CDynamicsProcessor::SetParams(const CXDynamicsParams& params) {
    m_params = params;
}

float CDynamicsProcessor::GainFor(double level) const {
    const auto liftAt = [](double decibels) { return decibels / kRatio - decibels; };
    const double decibels = 20 * std::log10(level);
    const double expansion = (decibels - kNoiseFloor) / (kThreshold - kNoiseFloor) * liftAt(kThreshold);
    const double lift = std::max(SoftMin(liftAt(decibels), expansion, m_params.knee), 0.0);
    return static_cast<float>(ToFactor(lift + m_params.gain));
}

void CDynamicsProcessor::Process(std::span<float> block) {
    while (!block.empty()) {
        const std::span step = block.first(std::min(block.size(), kStepSamples * kAudioChannels));
        for (int pair = 0; pair < std::ssize(m_pairs); ++pair)
            ProcessStep(step, pair);
        block = block.subspan(step.size());
    }
}

void CDynamicsProcessor::ProcessStep(std::span<float> step, int pairIndex) {
    Pair& pair = m_pairs[pairIndex];
    const size_t first = 2 * pairIndex;
    const size_t samples = step.size() / kAudioChannels;
    float peak = 0;
    for (size_t i = first; i < step.size(); i += kAudioChannels)
        peak = std::max({peak, std::abs(step[i]), std::abs(step[i + 1])});

    const double measured = std::max(peak / kFullScale, ToFactor(kSilence));
    const double seconds = measured > pair.level ? m_params.attack : m_params.decay;
    const double kept = seconds > 0 ? std::exp(-static_cast<double>(samples) / kAudioSampleRate / seconds) : 0;
    pair.level = measured + (pair.level - measured) * kept;

    const float slope = (GainFor(pair.level) - pair.gain) / static_cast<float>(samples);
    for (size_t i = first; i < step.size(); i += kAudioChannels) {
        pair.gain += slope;
        step[i] *= pair.gain;
        step[i + 1] *= pair.gain;
    }
}
