#pragma once

#include "media/audio/XDynamicsParams.h"
#include "media/core/MediaTypes.h"

#include <array>
#include <span>

// Halves the dynamic range above -50 dB and leaves what is quieter down, so that noise is not lifted. The channels
// work in stereo pairs. For one thread.
class CDynamicsProcessor {
public:
    explicit CDynamicsProcessor(const CXDynamicsParams& params);

    // The measured levels are kept, so a change is heard without a jump.
    void SetParams(const CXDynamicsParams& params);
    // Interleaved samples of the engine's channels, in its scale.
    void Process(std::span<float> block);

private:
    struct Pair {
        double level = 0;
        float gain = 1;
    };

    float GainFor(double level) const;
    void ProcessStep(std::span<float> step, int pairIndex);

    CXDynamicsParams m_params;
    std::array<Pair, kAudioChannels / 2> m_pairs;
};
