#include "media/player/XClipFeed.h"

#include "platform/system/HeapPolicy.h"
#include "platform/system/Priority.h"

CXClipFeed::CXClipFeed(std::unique_ptr<CXFileSource> source, Ratio rate, int framesAhead, bool correctTimeBase)
    : m_source(std::move(source)), m_slicer(*m_source, rate, correctTimeBase), m_frameDuration(FramesToTime(1, rate)),
      m_framesAhead(std::max(framesAhead, 1)) {}

CXClipFeed::~CXClipFeed() {
    m_thread.request_stop();
    m_source->Abort();
}

void CXClipFeed::SetEnd(RefTime end) {
    m_source->SetEndTime(end);
    const std::lock_guard lock(m_mutex);
    m_end = end == kEndlessTime ? end : m_source->SnapToFrame(end);
    m_work.notify_one();
}

void CXClipFeed::NarrowPictures(const VideoStandard& standard, AVPixelFormat format, const VideoOptions& options,
                                std::shared_ptr<CXFramePool> frames) {
    if (const CXVideoStream* video = m_source->GetVideoStream();
        video && CPictureNarrower::MayNarrow(standard, video->GetVideoFormat().pixelFormat,
                                             video->GetVideoFormat().width, video->GetVideoFormat().height))
        m_narrower.emplace(standard, format, options, std::move(frames));
}

void CXClipFeed::Start(CEvent& changed) {
    m_thread = std::jthread([this, &changed](std::stop_token stop) { Run(stop, changed); });
}

void CXClipFeed::GoOnAir() {
    const std::lock_guard lock(m_mutex);
    if (std::exchange(m_onAir, true))
        return;
    if (m_onAirReadLimit)
        m_source->SetReadLimit(*m_onAirReadLimit);
    m_work.notify_one();
}

bool CXClipFeed::Seek(RefTime position) {
    const std::lock_guard lock(m_mutex);
    m_ready.clear();
    m_spareSound.clear();
    m_nextPosition = m_source->SnapToFrame(position);
    m_mustSeek = true;
    m_dataEnded = false;
    m_work.notify_one();
    return true;
}

FeedState CXClipFeed::Poll() {
    const std::lock_guard lock(m_mutex);
    if (!m_ready.empty())
        return IsPastEnd(m_ready.front().frame.position) ? FeedState::Ended : FeedState::Ready;
    if (GetQueued() > 0)
        return FeedState::Pending;
    return m_dataEnded || IsPastEnd(m_nextPosition) ? FeedState::Ended : FeedState::Pending;
}

FeedFrame CXClipFeed::Peek() {
    const std::lock_guard lock(m_mutex);
    return m_ready.front().frame;
}

FeedFrame CXClipFeed::Take(std::span<int16_t> sound) {
    const std::lock_guard lock(m_mutex);
    ClipSlice slice = std::move(m_ready.front());
    m_ready.pop_front();
    m_work.notify_one();

    m_spareSound.insert(m_spareSound.end(), slice.sound.begin(), slice.sound.end());
    const size_t count = std::min(sound.size(), m_spareSound.size());
    std::copy_n(m_spareSound.begin(), count, sound.begin());
    m_spareSound.erase(m_spareSound.begin(), m_spareSound.begin() + count);
    // Pauses shift the cadence, and many can use the spare samples up. A repeated sample is not heard; a zero is.
    for (size_t i = std::max<size_t>(count, kAudioChannels); i < sound.size(); ++i)
        sound[i] = sound[i - kAudioChannels];
    return std::move(slice.frame);
}

void CXClipFeed::Run(std::stop_token stop, CEvent& changed) {
    SetCurrentThreadName("Clip decoder");
    const auto hasWork = [this] {
        if (IsDecodedToEnd())
            return !m_resting;
        return GetQueued() < (m_onAir ? m_framesAhead : kCuedFramesAhead);
    };
    std::unique_lock lock(m_mutex);
    while (m_work.wait(lock, stop, hasWork) && !stop.stop_requested()) {
        if (IsDecodedToEnd()) {
            // The last frames wait to be played: what decoding holds is not needed for them, and the next clip
            // decodes ahead meanwhile. Going on means seeking, also where the end is moved later. This thread has
            // nothing else to do, so it gives the freed memory back too.
            m_resting = m_mustSeek = true;
            lock.unlock();
            m_slicer.Rest();
            if (m_narrower)
                m_narrower->Forget();
            TrimHeaps();
            lock.lock();
            continue;
        }
        m_resting = m_paused = false;
        const bool mustSeek = std::exchange(m_mustSeek, false);
        const RefTime position = m_nextPosition;
        const bool cued = !m_onAir;
        lock.unlock();
        // A cued clip decodes no picture that its decoder, let go of, would have to decode again.
        m_slicer.DecodeVideoSparingly(cued);
        if (mustSeek)
            m_slicer.Seek(position);
        // Narrowed here, each picture as it comes: read while the one before is narrowed, a picture would be one more
        // out of the decoder at once, which the picture pool then keeps. Narrowing takes a few milliseconds of a frame,
        // while the decoder's threads go on with the packets that they hold.
        std::optional<ClipSlice> slice = m_slicer.Next(m_narrower ? &*m_narrower : nullptr);
        lock.lock();
        if (m_mustSeek)
            continue;
        if (slice) {
            m_nextPosition = slice->frame.position + m_frameDuration;
            m_ready.push_back(std::move(*slice));
            PauseWhileCued(lock);
        } else {
            m_dataEnded = true;
        }
        changed.Set();
    }
}

void CXClipFeed::PauseWhileCued(std::unique_lock<std::mutex>& lock) {
    if (m_onAir || m_paused || m_mustSeek || GetQueued() < kCuedFramesAhead)
        return;
    lock.unlock();
    const bool paused = m_slicer.PauseVideo();
    lock.lock();
    m_paused = paused;
}
