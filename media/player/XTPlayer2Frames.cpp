// The on-air player's thread: how each output frame is made.

#include "media/player/XTPlayer2.h"

#include <algorithm>

namespace {

// Against a paced clock: the frames under way, the one being made included. With one, the player makes each frame in the
// period before it is due, which is what a command waits for.
constexpr int kPacedLeadFrames = 1;
// Frames that the output must still have when the player gives up waiting for a feed.
constexpr int kReserveFrames = 2;
// A frame that is late is better than one that is repeated, since the output makes up for it.
constexpr RefTime kLeastFirstWait = 200 * kRefTimePerMs;
// The end of the time for an answer sets no event.
constexpr RefTime kLongestSleep = 100 * kRefTimePerMs;

} // namespace

bool CXTPlayer2::OnGraphRun(CXReferenceClock& clock) {
    // Only an output's pace holds the player back.
    if (!m_fitter || !GetPin(0)->IsConnected())
        return false;
    m_isPaced = clock.IsPaced();
    if (m_isPaced)
        SetPoolSizes(kPacedLeadFrames, kPacedLeadFrames);
    else
        SetPoolSizes(m_unpacedVideoFrames, m_unpacedAudioFrames);
    StartThread();
    return true;
}

void CXTPlayer2::MakeFrame(CXVideoSample& video, CXAudioSample& audio, std::stop_token stop) {
    const Ratio rate = m_standard->rate;
    video.frameNumber = m_frameNumber++;
    video.time = FramesToTime(video.frameNumber, rate);
    video.duration = FramesToTime(video.frameNumber + 1, rate) - video.time;
    audio.data.assign(SamplesInFrame(video.frameNumber, rate) * kAudioChannels, 0);

    // The narrowed frames that the clips held at once go, but for a spare, once no clip has narrowed for a second's
    // frames, as where a clip of 8-bit HD follows one of 2160p.
    m_narrowedFrames->NoteFrame();
    TimedTexts texts;
    FeedFrame fed = NextFeedFrame(video.time, audio.data, texts, stop);
    const CXAVFrame& picture = m_fitter->Fit(std::move(fed), GetVideoOptions());
    const int latency = ConvertPicture(video, m_subtitles.Show(picture, texts.subtitle, video.time));
    video.caption = texts.caption;

    ProcessAudio(audio.data);
    m_cueTones.Mix(audio.data);
    m_latencyDelay.Process(audio.data, FramesToSamples(latency, rate));

    const std::lock_guard lock(m_mutex);
    m_lastFrame = video.frame;
}

FeedFrame CXTPlayer2::NextFeedFrame(RefTime time, std::span<int16_t> sound, TimedTexts& texts, std::stop_token stop) {
    const RefTime deadline = m_isPaced ? GetMonotonicTime() + GetPatience() : kEndlessTime;
    FeedFrame frame;
    std::unique_lock lock(m_mutex);
    m_queue.BeginFrame(time, {m_standard->rate, m_settings.minCueLength, m_notifyCallback != nullptr});
    while (!stop.stop_requested()) {
        const CPlayQueue::Progress progress = m_queue.Advance(frame, sound);
        const RefTime timeLeft = deadline - GetMonotonicTime();
        m_wasStarved = progress == CPlayQueue::Progress::Waiting && timeLeft <= 0;
        if (m_wasStarved)
            m_queue.NoteStarved();
        // Before the callbacks, which may change the queue.
        texts = m_queue.GetTexts();
        SendMessages(lock);
        if (progress == CPlayQueue::Progress::Done || m_wasStarved)
            break;
        if (progress == CPlayQueue::Progress::Waiting) {
            lock.unlock();
            m_changed.Wait(RefDuration(std::min(timeLeft, kLongestSleep)));
            lock.lock();
        }
    }
    return frame;
}

// How long the frames that the output already has let the player wait for a feed.
RefTime CXTPlayer2::GetPatience() const {
    const RefTime covered = FramesToTime(GetPoolStats().videoUsed - 1 - kReserveFrames, m_standard->rate);
    return std::max(covered, m_wasStarved ? 0 : kLeastFirstWait);
}

int CXTPlayer2::ConvertPicture(CXVideoSample& video, const CXAVFrame& picture) {
    const std::lock_guard lock(m_converterMutex);
    // The graphics are keyed into the picture itself where no one else needs it clean; a held frame is then drawn
    // again, so that it shows the graphics of its own time. Asked before the frame holds the picture too, since the
    // fitter counts who holds it.
    CXAVFrame output = m_converter && m_converter->KeysInPlace() ? m_fitter->TakePicture(picture) : CXAVFrame();
    CXKeptAreas* const kept = output.IsEmpty() ? nullptr : m_fitter->GetKeptAreas();
    video.frame = picture;
    if (!m_converter)
        return 0;
    if (output.IsEmpty())
        output = m_fitter->NewFrame();
    if (output.IsEmpty() || picture.IsEmpty() || !m_converter->Convert(output, picture, video.time, kept))
        return 0;
    video.frame = std::move(output);
    return m_converter->GetLatencyFrames();
}
