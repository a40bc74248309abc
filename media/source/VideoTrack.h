#pragma once

#include "media/source/TrackDecoder.h"
#include "media/source/XMediaSource.h"

#include <atomic>
#include <deque>

// The video stream of a file source. The operations are those of CXFileSource.
class CVideoTrack : public CXVideoStream {
public:
    // Sets `endOfStream` when a read finds nothing more.
    // Threads as in SourceOpenOptions.
    CVideoTrack(CPacketReader& reader, const AVStream& stream, std::atomic<bool>& endOfStream, int threads,
                int fastThreads = 0);

    // The decoder's threads for pictures of this codec, format and bit rate, as SourceOpenOptions gives them: the fast
    // threads go to pictures that cost more to decode a second than H.264 1080p50 does.
    static int DecodeThreads(AVCodecID codec, const VideoFormat& format, int64_t bitsPerSecond, int threads,
                             int fastThreads);

    VideoFormat GetVideoFormat() const override { return m_format; }
    RefTime GetStartTime() const override { return m_startTime; }
    int GetFrame(CXAVFrame& frame, RefTime& time, RefTime& duration) override;

    // How early a time may be and still count as a frame's.
    RefTime GetTolerance() const { return m_frameDuration / 3; }
    RefTime SnapToFrame(RefTime time) const;
    // After the reader was sought: frames before the one showing at the time are dropped.
    void Restart(RefTime time);
    // See CXFileSource::Rest and PauseVideo.
    void Rest();
    bool Pause() { return m_decoder.Pause(); }
    void DecodeSparingly(bool sparing) { m_decoder.SetSparing(sparing); }
    int64_t GetPacketsDecoded() const { return m_decoder.GetPacketsSent(); }
    int Pump(RefTime wanted);
    int Read(CXAVFrame& frame, RefTime& time, RefTime wanted);

private:
    void Describe(CXAVFrame& frame);

    CTrackDecoder m_decoder;
    std::atomic<bool>& m_endOfStream;
    const VideoFormat m_format;
    const AVRational m_containerAspect;
    const AVFieldOrder m_containerFields;
    const RefTime m_startTime;
    const RefTime m_frameDuration;
    // Their time stamps are on the file's timeline.
    std::deque<CXAVFrame> m_ready;
    RefTime m_nextTime;
    // Until a later frame turns up, each decoded frame replaces the ready one.
    RefTime m_seekTime = kNoTime;
};
