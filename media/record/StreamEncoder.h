#pragma once

#include "media/core/Ffmpeg.h"
#include "media/core/XFrameScaler.h"
#include "media/record/RecordProfiles.h"

struct AVAudioFifo;

// Encodes one stream of a recording into its container. Every call returns 0 or one of FFmpeg's negative errors. For
// one thread at a time.
class CStreamEncoder {
public:
    // Once open.
    AVStream& GetStream() const { return *m_stream; }
    // The most that the stream is to need, in bit/s.
    int64_t GetPeakBitRate() const { return std::max(m_context->bit_rate, m_context->rc_max_rate); }

protected:
    explicit CStreamEncoder(AVFormatContext& muxer) : m_muxer(muxer) {}

    // Between these two, the derived class sets the context up.
    int CreateContext(const RecordCodec* codec, int64_t bitRate);
    int OpenStream(const CNameValueList& options);
    // Null drains the encoder.
    int Encode(const AVFrame* frame);

    FfmpegPtr<AVCodecContext> m_context;

private:
    AVFormatContext& m_muxer;
    const RecordCodec* m_codec = nullptr;
    AVStream* m_stream = nullptr;
};

// Fits the program's pictures to the profile's size and rate.
class CVideoEncoder : public CStreamEncoder {
public:
    CVideoEncoder(AVFormatContext& muxer, const VideoStandard& source) : CStreamEncoder(muxer), m_source(source) {}

    int Open(const RecordProfiles& profile);
    int Write(const CXAVFrame& picture);
    int Finish() { return Encode(nullptr); }

private:
    void SetRateControl(const RecordVideo& video);
    CXAVFrame Fit(const CXAVFrame& picture);

    const VideoStandard& m_source;
    FieldMode m_fieldMode = FieldMode::Progressive;
    CXFrameScaler m_scaler;
    int64_t m_framesIn = 0;
    int64_t m_framesOut = 0;
};

// Takes the program's first channels to the profile's sample rate.
class CAudioEncoder : public CStreamEncoder {
public:
    explicit CAudioEncoder(AVFormatContext& muxer) : CStreamEncoder(muxer) {}
    ~CAudioEncoder();

    int Open(const RecordAudio& audio);
    // A block in the engine's format.
    int Write(std::span<const int16_t> block);
    int Finish();

private:
    CXAVFrame NewFrame(int samples) const;
    // No samples drain the resampler.
    int Resample(std::span<const int16_t> samples);
    int EncodeQueued(int leastSamples);

    FfmpegPtr<SwrContext> m_resampler;
    AVAudioFifo* m_queue = nullptr;
    int m_frameSamples = 0;
    int64_t m_samplesOut = 0;
};
