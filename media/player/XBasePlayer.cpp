#include "media/player/XBasePlayer.h"

#include "platform/system/Priority.h"

CXBasePlayer::CXBasePlayer(QString name)
    : CXBaseFilter(std::move(name)), m_videoPin(AddPin("PlayVideo", PinKind::Video, PinDirection::Output)),
      m_audioPin(AddPin("PlayAudio", PinKind::Audio, PinDirection::Output)) {}

PoolStats CXBasePlayer::GetPoolStats() const {
    return {m_videoPool.GetUsed(), m_videoPool.GetCapacity(), m_audioPool.GetUsed(), m_audioPool.GetCapacity()};
}

void CXBasePlayer::SetPoolSizes(int videoFrames, int audioFrames) {
    m_videoPool.SetCapacity(std::max(videoFrames, 1));
    m_audioPool.SetCapacity(std::max(audioFrames, 1));
}

void CXBasePlayer::StartThread() {
    StopThread();
    m_thread = std::jthread([this](std::stop_token stop) { Run(stop); });
}

void CXBasePlayer::StopThread() {
    if (!m_thread.joinable())
        return;
    m_thread.request_stop();
    m_changed.Set();
    m_thread.join();
    m_meter.Reset();
}

void CXBasePlayer::Run(std::stop_token stop) {
    SetCurrentThreadName("Player");
    SetThreadPriority(GetCurrentThreadId(), ThreadPriority::Highest);
    while (true) {
        const std::shared_ptr<CXVideoSample> video = m_videoPool.Acquire(stop);
        const std::shared_ptr<CXAudioSample> audio = m_audioPool.Acquire(stop);
        if (!video || !audio)
            return;
        MakeFrame(*video, *audio, stop);
        if (stop.stop_requested())
            return;
        static_cast<CXMediaSample&>(*audio) = *video;
        m_meter.Measure(audio->data);
        m_videoPin.Deliver(VideoSamplePtr(video));
        m_audioPin.Deliver(AudioSamplePtr(audio));
    }
}
