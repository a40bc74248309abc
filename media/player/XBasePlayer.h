#pragma once

#include "common/foundation/Event.h"
#include "media/audio/AudioLevelMeter.h"
#include "media/core/XBaseFilter.h"
#include "media/player/PlayerStatus.h"

#include <thread>

// What the two players share: pin 0 for video and pin 1 for audio, and one thread that makes both samples of a frame
// together, so that picture and sound cannot part. It runs while the graph does, as far ahead of the output as the
// smaller of its two pools allows. The most derived destructor calls StopThread.
class CXBasePlayer : public CXBaseFilter {
public:
    // Any thread. 65535 is 0 dB; channels beyond the 16th are 0. Returns how many were copied.
    int GetAudioLevels(std::span<uint16_t> levels) const { return m_meter.GetLevels(levels); }
    PoolStats GetPoolStats() const;
    AudioFormat GetAudioFormat() const { return {}; }

protected:
    explicit CXBasePlayer(QString name);

    // Fills the two samples, on the player's thread. The audio sample is then given the video sample's times.
    virtual void MakeFrame(CXVideoSample& video, CXAudioSample& audio, std::stop_token stop) = 0;

    void SetPoolSizes(int videoFrames, int audioFrames);
    void StartThread();
    void StopThread();
    void OnGraphStop() override { StopThread(); }

    // Set by commands, by feeds and by StopThread: whatever MakeFrame may be waiting for.
    CEvent m_changed;
    CAudioLevelMeter m_meter;

private:
    void Run(std::stop_token stop);

    CXBasePin& m_videoPin;
    CXBasePin& m_audioPin;
    CXSamplePool<CXVideoSample> m_videoPool;
    CXSamplePool<CXAudioSample> m_audioPool;
    std::jthread m_thread;
};
