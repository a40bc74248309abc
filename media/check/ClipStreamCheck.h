#pragma once

#include "media/check/CheckTimes.h"
#include "media/check/ClipCheck.h"
#include "media/core/Ffmpeg.h"

// The working state of one video or audio stream during a check. It fills in the stream's facts and adds its
// findings; everything that it is given must outlive it.
class CClipStreamCheck {
public:
    CClipStreamCheck(const AVStream& stream, const CClipInfo& clip, CClipStreamInfo& info, CClipCheckResult& result);

    void SetUp(ClipCheckLevel level, DecoderThreads threads);
    void CheckHeader();
    void OnPacket(const AVPacket& packet);
    // At the end of the file: takes the frames that the decoder still holds.
    void Drain() { Decode(nullptr); }
    void CheckDecoded();

private:
    struct FrameDeleter {
        void operator()(AVFrame* frame) const { av_frame_free(&frame); }
    };

    // Where a run of packets or frames began, and where the next one is expected.
    struct Timeline {
        MaybeTime first;
        MaybeTime expected;
    };

    bool IsVideo() const { return m_info.type == StreamType::Video; }
    MaybeTime ToTime(int64_t ticks) const { return TicksToTime(ticks, m_stream.time_base); }
    QString FormatPosition(MaybeTime time) const;
    void Report(ClipCheckCategory category, ClipCheckSeverity severity, const QString& text);
    void ReportDeviation(RefTime deviation, const QString& text);

    bool SetUpFrameDuration();
    void OpenDecoder(const AVCodec& codec, DecoderThreads threads);
    void Decode(const AVPacket* packet);
    void OnVideoFrame(bool draining);
    void OnAudioFrame();
    void Follow(Timeline& timeline, MaybeTime time, RefTime duration, const char* earlyText, const char* lateText);
    void CheckContinuity(MaybeTime time, RefTime duration);
    void CheckDecodedEnd();

    const AVStream& m_stream;
    const CClipInfo& m_clip;
    CClipStreamInfo& m_info;
    CClipCheckResult& m_result;
    ClipCheckLevel m_level = ClipCheckLevel::Header;
    FfmpegPtr<AVCodecContext> m_decoder;
    std::unique_ptr<AVFrame, FrameDeleter> m_frame;
    RefTime m_frameDuration = 0; // of video; 0 when unknown
    RefTime m_padding = 0;       // what the container cuts off the last audio frame
    Timeline m_packets;
    Timeline m_frames;
};
