#pragma once

#include "graphics/compositor/producers/GRFXFrameProducer.h"

class CXMediaSource;

// The frames of a live input, through a queue that is kept short for the sake of the delay.
class CGRFXLiveProducer : public CGRFXFrameProducer {
public:
    CGRFXLiveProducer(const ProducerOutput& output, std::unique_ptr<CXMediaSource> source);
    ~CGRFXLiveProducer() override;

    // Once. False when the source cannot be opened or has no pictures.
    bool Open();

private:
    bool ReadFrame() override;
    void OnStopRequested() override;

    const std::unique_ptr<CXMediaSource> m_source;
    RefTime m_lastTime = kNoTime;
};
