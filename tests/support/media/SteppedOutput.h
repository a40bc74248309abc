#pragma once

#include "media/core/XBaseFilter.h"

#include <deque>

// An output that a test steps through frame by frame. With a player whose audio pool has one place, the player stands
// still between two steps, so a command takes effect at a known frame.
class CSteppedOutput : public CXBaseFilter {
public:
    struct Frame {
        VideoSamplePtr video;
        AudioSamplePtr audio;
    };

    CSteppedOutput();

    // Connects both of the player's pins.
    void ConnectTo(CXBaseFilter& player);
    // Lets go of the previous frame and waits for the next, which stays valid until the next step.
    const Frame& Step();
    // The test clip numbers of the next frames.
    std::vector<int> StepNumbers(int count);

private:
    void ReceiveVideo(const VideoSamplePtr& sample) override { m_incoming = sample; }
    void ReceiveAudio(const AudioSamplePtr& sample) override;

    VideoSamplePtr m_incoming;
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::deque<Frame> m_frames;
    Frame m_current;
};
