#pragma once

#include "media/input/LiveChannel.h"

struct SyncedPicture {
    // Empty until the first frame has come.
    CXAVFrame picture;
    // The output is faster than the input, and in the later half of the picture's time.
    bool isSecondField = false;
};

// Carries an input's frames over to the output's clock and rate. The sound is read as one stream and the picture is the
// one that belongs to it, so the two cannot part. When the clocks differ, whole frames are dropped or repeated with
// their sound; it never holds more than a quarter of a second. Any thread.
class CFrameSynchronizer : public ILiveConsumer {
public:
    void Push(const LiveFramePtr& frame) override;

    // The newest picture.
    SyncedPicture Peek() const;
    // Fills a silent block in the engine's format, as long as an output frame.
    SyncedPicture Take(std::span<int16_t> sound);

private:
    void DropBeyond(int samples);
    void CopySound(std::span<int16_t> sound);
    void PopFront();
    void SnapToFrame();
    void RepeatNewest();
    SyncedPicture GetPictureFor(int samples) const;

    mutable std::mutex m_mutex;
    std::deque<LiveFramePtr> m_frames;
    // The samples of all those frames, and how many of the first one's have been taken.
    int m_samples = 0;
    int m_taken = 0;
    LiveFramePtr m_newest;
    // Of the newest frame.
    int m_repeats = 0;
    bool m_hasStarted = false;
};
