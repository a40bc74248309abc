#pragma once

#include "media/audio/DtmfDetector.h"
#include "media/core/XBaseFilter.h"

#include <functional>

// Reports the cue tones that pass it, on any channel.
class CXFilterDTMF : public CXTapFilter {
public:
    // On the player's thread; it must not wait.
    using Callback = std::function<void(const DtmfDetection& detection)>;

    CXFilterDTMF() : CXTapFilter("DTMF Filter") {}

    // Starts listening afresh, or stops for an empty callback. When it returns, the previous one is out of use.
    void SetDetection(Callback callback);

private:
    void OnAudio(const CXAudioSample& sample) override;

    std::mutex m_mutex;
    Callback m_callback;
    CDtmfDetector m_detector;
};
