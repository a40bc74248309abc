#pragma once

#include "media/core/XAVFrame.h"

#include <QString>
#include <span>

constexpr int kAllAudioStreams = -1;
constexpr int kAutomaticAudioStream = 0;

struct SourceOpenOptions {
    // Bytes that may be read ahead: 0 for no limit, -1 for the default of the source or player.
    int64_t readLimit = -1;
    // Of the video decoder; 0 lets FFmpeg choose, -1 takes g_DecodeThreads.
    int decodeThreads = -1;
    // Where above 0, of the video decoder of pictures that cost more to decode a second than H.264 1080p50 (2160p,
    // HEVC 1080p50, H.264 and HEVC above 50 Mb/s): on a busy machine two threads decode them with no margin left.
    int fastDecodeThreads = 0;
    // kAllAudioStreams side by side, kAutomaticAudioStream, or n for the n-th.
    int audioStream = kAutomaticAudioStream;
    QString subtitleFile;
    QString captionFile;

    // The players fill in the rest from their own settings.
    bool withAudio = false;
    bool downmix = false;
    // Comma-separated language codes.
    QString promotedLanguages;
    QString demotedLanguages;
};

struct VideoFormat {
    int width = 0;
    int height = 0;
    AVPixelFormat pixelFormat = AV_PIX_FMT_NONE;
    Ratio sampleAspect = {1, 1};
    // Always valid: 25 when the stream states none.
    Ratio rate = {25, 1};
    // Unknown for a file, whose frames each carry their own.
    FieldMode fieldMode = FieldMode::Unknown;
};

class CXVideoStream {
public:
    virtual ~CXVideoStream() = default;

    virtual VideoFormat GetVideoFormat() const = 0;
    // The time of the first frame: nearly always 0.
    virtual RefTime GetStartTime() const = 0;
    // Waits for the next frame and hands it over in its native format, with its field order and sample aspect.
    // kMediaOk, or a negative MediaResult.
    virtual int GetFrame(CXAVFrame& frame, RefTime& time, RefTime& duration) = 0;
};

// Something that pictures are read from. It needs no graph. One thread at a time, except where said.
class CXMediaSource {
public:
    virtual ~CXMediaSource() = default;

    // kMediaOk, or kMediaCannotOpen.
    virtual int Open(const QString& path, const SourceOpenOptions& options = {}) = 0;
    virtual bool IsOpen() const = 0;
    // Null without video. It lives until the source is closed.
    virtual CXVideoStream* GetVideoStream() = 0;
    virtual RefTime GetDuration() const = 0;
    // The next frame is the one showing at that time; the last one for the very end. False when not open.
    virtual bool Seek(RefTime time) = 0;
    // Waits until GetFrame has a frame ready: 1 then, else a negative MediaResult.
    virtual int PumpVideo() = 0;

    // True once a read has found nothing more, until the next Seek. Any thread.
    virtual bool IsEndOfStream() const = 0;
    // Makes a waiting read, and every later one, fail at once. Any thread.
    virtual void Abort() = 0;
};
