#pragma once

#include "common/foundation/WorkerThread.h"
#include "graphics/compositor/render/VD3D_InputConverter.h"
#include "media/core/XFrameScaler.h"

#include <condition_variable>
#include <deque>

class CGRFXCard;

// The output that producers deliver to.
struct ProducerOutput {
    RefTime frameDuration = 0;
    bool interlaced = false;
    // That of the engine, whose context converts the pictures. The producer's thread opens it before it queues its
    // first frame, so that the thread that composes finds it open.
    std::weak_ptr<CGRFXCard> card;
};

// A producer's current picture as RGB on the card.
struct ProducerPicture {
    GpuTexturePtr frame; // null until there is one
    // Line-doubled, in the order of their time; only for an interlaced picture on an interlaced output.
    std::array<GpuTexturePtr, 2> fields;
    Ratio sampleAspect = {1, 1};
};

// Feeds a video window. Its own thread reads frames into a short queue; the thread that composes takes the one that is
// due and converts it on the card. The producer's clock starts with the first frame that it is found to have.
class CGRFXFrameProducer : public CWorkerThread {
public:
    // Once for each output frame. It waits no longer than `wait` for a frame to be read. True for a new picture.
    bool Advance(RefTime time, VD3D_ConvertEngine& engine, std::chrono::milliseconds wait);

    // Any thread.
    ProducerPicture GetPicture() const;
    // Nothing more will be read, and the last frame has had its turn.
    bool HasEnded() const;

protected:
    // Frames in a format that the card does not convert are converted to `fallback` first.
    CGRFXFrameProducer(const QString& name, const ProducerOutput& output, size_t capacity, AVPixelFormat fallback);

    // Reads and queues at most one frame. False ends the thread.
    virtual bool ReadFrame() = 0;
    // Queues the frame unless it follows the last one faster than the output's rate, or, on an interlaced output,
    // than its field rate. `time` is on the source's timeline.
    void Queue(CXAVFrame frame, RefTime time);
    // The next frame goes on one output frame after the last, whatever its time.
    void BeginRun() { m_runOffset.reset(); }
    bool IsRunEmpty() const { return !m_runOffset; }
    // Keeps a source that fails again and again from taking a whole core.
    void Rest();
    // That of the picture, on the source's timeline. Any thread.
    RefTime GetCurrentTime() const { return m_currentTime; }

private:
    struct QueuedFrame {
        CXAVFrame frame;
        RefTime sourceTime = 0;
        RefTime time = 0; // rises steadily through loops and jumps
    };

    void Run() final;
    std::optional<QueuedFrame> TakeDueFrame(RefTime time, std::chrono::milliseconds wait);
    // On an interlaced output, the progressive picture that is due in the second half of the frame, if there is one;
    // the others that follow the frame's own picture within a frame are passed over. Under the lock.
    std::optional<QueuedFrame> TakeLaterFrame(const QueuedFrame& due, RefTime now);
    void DropLateFrames(RefTime now);
    bool Upload(const CXAVFrame& frame, const CXAVFrame* later, VD3D_ConvertEngine& engine);
    // Each field shows a picture of its own: the frame's, then the later one.
    bool UploadPictureFields(ProducerPicture& picture, const CXAVFrame& later, VD3D_ConvertEngine& engine);
    void SplitFields(ProducerPicture& picture, FieldMode order, VD3D_ConvertEngine& engine) const;

    const ProducerOutput m_output;
    const size_t m_capacity;
    const AVPixelFormat m_fallback;

    // Of the producer's thread.
    CXFrameScaler m_scaler;
    std::optional<RefTime> m_runOffset;
    std::optional<RefTime> m_lastQueued;

    // Of the thread that composes.
    VD3D_InputConverter m_converter;
    std::optional<RefTime> m_timeBase;
    int m_dropped = 0;
    std::optional<QueuedFrame> m_later;
    std::atomic<RefTime> m_currentTime = 0;

    mutable std::mutex m_lock;
    std::condition_variable m_frameReady;
    std::deque<QueuedFrame> m_queue;
    bool m_readingEnded = false;
    bool m_ended = false;
    ProducerPicture m_picture;
};
