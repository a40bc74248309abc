#pragma once

#include "media/core/PreviewSink.h"
#include "media/core/XBaseFilter.h"

#include <deque>
#include <thread>

// The base of the outputs: a thread that presents each frame when the graph's clock says so. Holding the samples until
// then is what paces the player. A derived class adds a video and an audio input pin, and calls OnGraphStop in its
// destructor.
class CXPacedOutput : public CXBaseFilter {
protected:
    using CXBaseFilter::CXBaseFilter;

    // On the output's thread. The sound is empty when the audio pin is free, and with a still picture.
    virtual void Present(const CXVideoSample& video, std::span<const int16_t> sound, std::stop_token stop) = 0;

    bool OnGraphRun(CXReferenceClock& clock) override;
    void OnGraphStop() override;

    // The sink is not owned. It gets the last frame at once; when the call returns, the previous one is out of use.
    void SetSink(IPreviewSink* sink);
    void ShowInSink(const CXVideoSample& video);

private:
    struct Frame {
        VideoSamplePtr video;
        AudioSamplePtr audio;
    };

    void ReceiveVideo(const VideoSamplePtr& sample) final;
    void ReceiveAudio(const AudioSamplePtr& sample) final;
    void Run(CXReferenceClock& clock, std::stop_token stop);
    Frame WaitForFrame(std::stop_token stop);

    std::mutex m_mutex;
    std::condition_variable_any m_arrived;
    std::deque<Frame> m_frames;
    bool m_expectsAudio = false;

    std::mutex m_sinkMutex;
    IPreviewSink* m_sink = nullptr;
    CXVideoSample m_lastShown;

    std::jthread m_thread;
};
