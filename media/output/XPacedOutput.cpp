#include "media/output/XPacedOutput.h"

#include "media/core/MediaLog.h"
#include "platform/system/Priority.h"

namespace {

// A shorter delay is made up for; after a longer one, time starts afresh instead of a burst of frames.
constexpr RefTime kMostLateness = kRefTimePerSecond;

} // namespace

bool CXPacedOutput::OnGraphRun(CXReferenceClock& clock) {
    m_expectsAudio = FindPin(0, PinKind::Audio, PinDirection::Input)->IsConnected();
    m_thread = std::jthread([this, &clock](std::stop_token stop) { Run(clock, stop); });
    return true;
}

void CXPacedOutput::OnGraphStop() {
    m_thread = {};
    const std::lock_guard lock(m_mutex);
    m_frames.clear();
}

// The output's thread is woken once a frame, when the frame it waits for is whole, and after the lock is let go, so
// that it does not wake only to wait again for the sound or for the lock.
void CXPacedOutput::ReceiveVideo(const VideoSamplePtr& sample) {
    std::unique_lock lock(m_mutex);
    m_frames.push_back({sample});
    const bool completesTheFirst = m_frames.size() == 1 && !m_expectsAudio;
    lock.unlock();
    if (completesTheFirst)
        m_arrived.notify_one();
}

void CXPacedOutput::ReceiveAudio(const AudioSamplePtr& sample) {
    std::unique_lock lock(m_mutex);
    if (m_frames.empty())
        return;
    const bool completesTheFirst = m_frames.size() == 1 && !m_frames.back().audio;
    m_frames.back().audio = sample;
    lock.unlock();
    if (completesTheFirst)
        m_arrived.notify_one();
}

CXPacedOutput::Frame CXPacedOutput::WaitForFrame(std::stop_token stop) {
    std::unique_lock lock(m_mutex);
    if (!m_arrived.wait(lock, stop,
                        [this] { return !m_frames.empty() && (m_frames.front().audio || !m_expectsAudio); }))
        return {};
    Frame frame = std::move(m_frames.front());
    m_frames.pop_front();
    return frame;
}

void CXPacedOutput::Run(CXReferenceClock& clock, std::stop_token stop) {
    SetCurrentThreadName("Output");
    SetThreadPriority(GetCurrentThreadId(), ThreadPriority::TimeCritical);
    // The clock's time at the samples' time 0.
    RefTime origin = kNoTime;
    while (true) {
        const auto [video, audio] = WaitForFrame(stop);
        if (!video)
            return;
        const RefTime originIfDueNow = clock.Now() - video->time;
        if (origin == kNoTime || video->discontinuity) {
            origin = originIfDueNow;
        } else if (originIfDueNow - origin > kMostLateness) {
            LogMedia(GetFilterName(),
                     QString("Output fell %1 ms behind").arg((originIfDueNow - origin) / kRefTimePerMs));
            origin = originIfDueNow;
        }
        clock.WaitUntil(origin + video->time, stop);
        if (stop.stop_requested())
            return;
        Present(*video, audio ? std::span(audio->data) : std::span<const int16_t>(), stop);
    }
}

void CXPacedOutput::SetSink(IPreviewSink* sink) {
    const std::lock_guard lock(m_sinkMutex);
    m_sink = sink;
    if (m_sink && !m_lastShown.frame.IsEmpty())
        m_sink->DeliverFrame(m_lastShown.frame, m_lastShown.time, m_lastShown.duration);
}

void CXPacedOutput::ShowInSink(const CXVideoSample& video) {
    const std::lock_guard lock(m_sinkMutex);
    m_lastShown = video;
    if (m_sink)
        m_sink->DeliverFrame(video.frame, video.time, video.duration);
}
