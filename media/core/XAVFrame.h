#pragma once

#include "media/core/MediaTypes.h"
#include "media/core/UyvyLines.h"

#include <memory>
#include <mutex>

extern "C" {
#include <libavutil/pixfmt.h>
}

struct AVFrame;

// AV_PIX_FMT_NONE for a number that is no mode.
AVPixelFormat ToPixelFormat(OutputMode mode);

// Owns one FFmpeg frame. Copies share the pixels, so only a frame that has not been handed on may be written.
class CXAVFrame {
public:
    CXAVFrame();
    // The pixels are not initialised and rows are aligned to 32 bytes. Empty when they cannot be allocated.
    CXAVFrame(int width, int height, AVPixelFormat format = AV_PIX_FMT_BGRA);
    CXAVFrame(const CXAVFrame& other);
    CXAVFrame(CXAVFrame&& other) noexcept;
    CXAVFrame& operator=(CXAVFrame other) noexcept;
    ~CXAVFrame();

    // Never null, even when empty or moved from.
    AVFrame* Get() { return m_frame; }
    const AVFrame* Get() const { return m_frame; }

    bool IsEmpty() const;
    void Reset();

    int GetWidth() const;
    int GetHeight() const;
    AVPixelFormat GetFormat() const;
    uint8_t* GetData(int plane = 0);
    const uint8_t* GetData(int plane = 0) const;
    // Bytes from one row to the next.
    int GetPitch(int plane = 0) const;

    FieldMode GetFieldMode() const;
    void SetFieldMode(FieldMode mode);
    // 1:1 when the frame states none.
    Ratio GetSampleAspect() const;
    void SetSampleAspect(Ratio aspect);
    // The matrix that the frame states, else BT.601 for standard definition and BT.709 above it.
    AVColorSpace GetColorMatrix() const;

    // Opaque, limited-range black. UYVY is written as `writes` says; the other formats through the caches.
    void FillBlack(LineWrites writes = LineWrites::Cached);
    // Transparent where the format has alpha, else black.
    void FillTransparent();

private:
    AVFrame* m_frame;
};

// Hands out frames of one packed format and recycles their pixels, which may outlive it. It keeps a few pixel buffers
// for reuse and frees those that come back beyond them, so that the frames once held at the same time, by a receiver
// that stalled or an output that ran late, are not kept for life. A buffer is reused only once every copy of its frame
// has let go of it. Frames are got and go back on any thread.
class CXFramePool {
public:
    // Buffers kept for reuse, unless the pool is told otherwise.
    static constexpr size_t kSpareBuffers = 4;

    // Where `recentFrames` is given, the pool also keeps the buffers that come back while those kept and those out
    // stay within the most that were out at once over about the last `recentFrames` frames handed out: a holder whose
    // count of frames swings, such as a clip's queue of frames decoded ahead, then takes no fresh buffer for a frame
    // that it held a moment ago, and holds no more than it held then. What a stall made it hold is freed once that
    // many frames later.
    explicit CXFramePool(size_t spares = kSpareBuffers, size_t recentFrames = 0)
        : m_mostKept(spares), m_recentFrames(recentFrames) {}
    CXFramePool(const CXFramePool&) = delete;
    CXFramePool& operator=(const CXFramePool&) = delete;

    // The pixels are not initialised. Empty when they cannot be allocated.
    CXAVFrame Get(int width, int height, AVPixelFormat format);
    // For a holder that may stop taking frames for a while, as a player's fitter does while a clip's frames pass
    // through it as they are: called once in each of its frames, it has the pool keep only its spares once about a
    // second of frames has passed with none got, instead of what was out at once over the recent frames.
    void NoteFrame();

private:
    struct Spares;

    const size_t m_mostKept;
    const size_t m_recentFrames;
    std::mutex m_mutex;
    std::shared_ptr<Spares> m_spares;
};
