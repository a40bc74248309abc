#pragma once

#include "media/player/ClipSlicer.h"
#include "media/player/PictureNarrower.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

// Feeds a clip, which a thread of its own decodes ahead. Positions snap to the clip's frames.
class CXClipFeed : public CXEntryFeed {
public:
    // Takes an open source. It plays from 0 to the end of its data until told otherwise.
    CXClipFeed(std::unique_ptr<CXFileSource> source, Ratio rate, int framesAhead, bool correctTimeBase);
    ~CXClipFeed() override;

    // The frame at this time is the first that is not played; kEndlessTime for none.
    void SetEnd(RefTime end);
    // Before Start: the pictures that a player of this output would repack whole, or scale from pictures larger than
    // its frames, are made its frames as they are decoded (see CPictureNarrower), each picture before the next one is
    // decoded. Other clips decode straight into their queue.
    void NarrowPictures(const VideoStandard& standard, AVPixelFormat format, const VideoOptions& options,
                        std::shared_ptr<CXFramePool> frames);

    void Start(CEvent& changed) override;
    // Before this, a clip decodes only kCuedFramesAhead ahead, and reads ahead only as much as it was opened with. Where
    // its pictures stand alone, it then lets go of its picture decoder until now (see CXFileSource::PauseVideo): opened
    // again, that decoder gives the next picture in about the time that it would have taken anyway, a picture's
    // decoding. Cued, it was given no packet beyond the pictures it gave, so none is decoded twice.
    void GoOnAir() override;
    // The read-ahead from GoOnAir on, in bytes, 0 for no limit; the open source's until then.
    void SetOnAirReadLimit(int64_t limit) { m_onAirReadLimit = limit; }
    FeedState Poll() override;
    FeedFrame Peek() override;
    FeedFrame Take(std::span<int16_t> sound) override;
    bool Seek(RefTime position) override;
    ReadCacheFill GetReadCacheFill() const override { return m_source->GetReadCacheFill(); }

private:
    void Run(std::stop_token stop, CEvent& changed);
    // Slices decoded and not yet taken.
    size_t GetQueued() const { return m_ready.size(); }
    bool IsPastEnd(RefTime position) const { return position + m_frameDuration / 2 > m_end; }
    bool IsDecodedToEnd() const { return m_dataEnded || IsPastEnd(m_nextPosition); }
    // On the decoding thread.
    void PauseWhileCued(std::unique_lock<std::mutex>& lock);

    const std::unique_ptr<CXFileSource> m_source;
    CClipSlicer m_slicer;
    // The decoding thread's alone.
    std::optional<CPictureNarrower> m_narrower;
    const RefTime m_frameDuration;
    const size_t m_framesAhead;
    static constexpr size_t kCuedFramesAhead = 1;
    std::optional<int64_t> m_onAirReadLimit;

    std::mutex m_mutex;
    std::condition_variable_any m_work;
    std::deque<ClipSlice> m_ready;
    // Sound of slices already taken that the output has not used yet.
    std::vector<int16_t> m_spareSound;
    // Of the slice that is decoded next.
    RefTime m_nextPosition = 0;
    RefTime m_end = kEndlessTime;
    bool m_mustSeek = false;
    bool m_dataEnded = false;
    bool m_onAir = false;
    // Decoded to the end, with the decoders closed: nothing more until a seek.
    bool m_resting = false;
    // Cued, with the picture decoder let go until the clip goes on air or is sought.
    bool m_paused = false;
    std::jthread m_thread;
};
