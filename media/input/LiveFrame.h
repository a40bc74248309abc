#pragma once

#include "media/core/VideoStandard.h"
#include "media/source/XMediaSource.h"

#include <memory>
#include <vector>

// One captured picture with the sound of its time.
struct LiveFrame {
    // In the device's own size and format, with its field order and sample aspect.
    CXAVFrame picture;
    Ratio rate = {25, 1};
    // In the engine's format; never empty once the input has passed the frame on.
    std::vector<int16_t> sound;

    int GetSampleCount() const { return static_cast<int>(sound.size() / kAudioChannels); }
    VideoFormat GetFormat() const;
    // Takes interleaved sound of another channel count.
    void SetSound(std::span<const int16_t> samples, int channels);
    // One frame's length of it, at the rate.
    void SetSilence();
    // The rate, field order and aspect.
    void SetStandard(const VideoStandard& standard);
};

using LiveFramePtr = std::shared_ptr<const LiveFrame>;

// One frame of black and silence, as UYVY.
LiveFrame MakeBlackFrame(const VideoStandard& standard);
