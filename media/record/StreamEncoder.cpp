#include "media/record/StreamEncoder.h"

#include "media/record/FfmpegOptions.h"

#include <algorithm>

extern "C" {
#include <libavutil/audio_fifo.h>
}

namespace {

constexpr int kDefaultControlMs = 1000;
constexpr int kLongestControlMs = 10'000;
constexpr double kHighestRate = 240;
constexpr int kDefaultChannels = 2;
constexpr int kLowestSampleRate = 8000;
constexpr int kHighestSampleRate = 192'000;
// For codecs that take any number.
constexpr int kDefaultFrameSamples = 1024;

} // namespace

int CStreamEncoder::CreateContext(const RecordCodec* codec, int64_t bitRate) {
    const AVCodec* encoder = codec ? avcodec_find_encoder_by_name(codec->encoder) : nullptr;
    if (!encoder)
        return AVERROR_ENCODER_NOT_FOUND;
    m_context.reset(avcodec_alloc_context3(encoder));
    if (!m_context)
        return AVERROR(ENOMEM);
    m_codec = codec;
    m_context->bit_rate = codec->GetBitRate(bitRate);
    if (m_muxer.oformat->flags & AVFMT_GLOBALHEADER)
        m_context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    return 0;
}

int CStreamEncoder::OpenStream(const CNameValueList& options) {
    if (const int error = avcodec_open2(m_context.get(), nullptr, CFfmpegOptions(m_codec->options, options).Get());
        error < 0)
        return error;
    if (!(m_stream = avformat_new_stream(&m_muxer, nullptr)))
        return AVERROR(ENOMEM);
    m_stream->time_base = m_context->time_base;
    m_stream->avg_frame_rate = m_context->framerate;
    m_stream->sample_aspect_ratio = m_context->sample_aspect_ratio;
    return avcodec_parameters_from_context(m_stream->codecpar, m_context.get());
}

int CStreamEncoder::Encode(const AVFrame* frame) {
    const FfmpegPtr<AVPacket> packet(av_packet_alloc());
    int error = packet ? avcodec_send_frame(m_context.get(), frame) : AVERROR(ENOMEM);
    while (error >= 0) {
        error = avcodec_receive_packet(m_context.get(), packet.get());
        if (error == AVERROR(EAGAIN) || error == AVERROR_EOF)
            return 0;
        if (error < 0)
            break;
        if (m_context->codec_type == AVMEDIA_TYPE_VIDEO)
            packet->duration = 1;
        packet->stream_index = m_stream->index;
        av_packet_rescale_ts(packet.get(), m_context->time_base, m_stream->time_base);
        error = av_interleaved_write_frame(&m_muxer, packet.get());
    }
    return error;
}

int CVideoEncoder::Open(const RecordProfiles& profile) {
    const VideoStandard picture = profile.GetPicture(m_source);
    if (!picture.rate.IsValid() || picture.rate.ToDouble() > kHighestRate ||
        av_image_check_size(picture.width, picture.height, 0, nullptr) < 0)
        return AVERROR(EINVAL);
    const RecordCodec* codec = GetRecordCodec(profile.video.codec);
    if (const int error = CreateContext(codec, profile.video.bitRate); error < 0)
        return error;

    AVCodecContext& context = *m_context;
    context.width = picture.width;
    context.height = picture.height;
    context.pix_fmt = codec->pixelFormat;
    context.framerate = {picture.rate.numerator, picture.rate.denominator};
    context.time_base = av_inv_q(context.framerate);
    // The program keeps its shape at any size.
    context.sample_aspect_ratio =
        av_mul_q({m_source.pixelAspect.numerator, m_source.pixelAspect.denominator},
                 av_div_q({m_source.width, m_source.height}, {picture.width, picture.height}));
    context.colorspace = CXAVFrame(picture.width, picture.height, codec->pixelFormat).GetColorMatrix();
    context.color_range = AVCOL_RANGE_MPEG;
    // A receiver that joins a stream has a picture within a second.
    context.gop_size = static_cast<int>(std::ceil(picture.rate.ToDouble()));
    context.thread_count = 0;

    // Fields that the program has stay in their order, whatever the profile says.
    const bool keepsFields = IsInterlaced(picture.fieldMode) && IsInterlaced(m_source.fieldMode);
    m_fieldMode = keepsFields ? m_source.fieldMode : picture.fieldMode;
    if (IsInterlaced(m_fieldMode)) {
        context.flags |= AV_CODEC_FLAG_INTERLACED_DCT | AV_CODEC_FLAG_INTERLACED_ME;
        context.field_order = m_fieldMode == FieldMode::TopFirst ? AV_FIELD_TT : AV_FIELD_BB;
    }
    SetRateControl(profile.video);
    return OpenStream(profile.video.codecOptions);
}

void CVideoEncoder::SetRateControl(const RecordVideo& video) {
    AVCodecContext& context = *m_context;
    const int64_t rate = context.bit_rate;
    const bool isConstant = video.rateControl == RateControl::Constant;
    if (rate == 0 || (!isConstant && video.maxBitRate <= 0))
        return;
    context.rc_min_rate = isConstant ? rate : std::clamp<int64_t>(video.minBitRate, 0, rate);
    context.rc_max_rate =
        isConstant ? rate : std::clamp(video.maxBitRate, rate, GetRecordCodec(video.codec)->maxBitRate);
    const int controlMs = video.controlMs > 0 ? std::min(video.controlMs, kLongestControlMs) : kDefaultControlMs;
    context.rc_buffer_size = static_cast<int>(context.rc_max_rate * controlMs / 1000);
}

CXAVFrame CVideoEncoder::Fit(const CXAVFrame& picture) {
    FieldScaling fields = FieldScaling::WholeFrame;
    if (IsInterlaced(m_source.fieldMode))
        fields = IsInterlaced(m_fieldMode) ? FieldScaling::FieldByField : FieldScaling::TopFieldOnly;
    CXAVFrame fitted(m_context->width, m_context->height, m_context->pix_fmt);
    if (fitted.IsEmpty() || !m_scaler.Convert(fitted, picture, {.fields = fields}))
        return {};
    fitted.SetFieldMode(m_fieldMode);
    fitted.Get()->sample_aspect_ratio = m_context->sample_aspect_ratio;
    return fitted;
}

int CVideoEncoder::Write(const CXAVFrame& picture) {
    const AVRational sourceFrame = {m_source.rate.denominator, m_source.rate.numerator};
    const int64_t due = av_rescale_q_rnd(++m_framesIn, sourceFrame, m_context->time_base, AV_ROUND_UP);
    if (m_framesOut >= due)
        return 0;
    CXAVFrame fitted = Fit(picture);
    int error = fitted.IsEmpty() ? AVERROR(EINVAL) : 0;
    while (error >= 0 && m_framesOut < due) {
        fitted.Get()->pts = m_framesOut++;
        error = Encode(fitted.Get());
    }
    return error;
}

CAudioEncoder::~CAudioEncoder() {
    av_audio_fifo_free(m_queue);
}

int CAudioEncoder::Open(const RecordAudio& audio) {
    const RecordCodec* codec = GetRecordCodec(audio.codec);
    if (const int error = CreateContext(codec, audio.bitRate); error < 0)
        return error;
    AVCodecContext& context = *m_context;
    const int channels = std::min(audio.channels > 0 ? audio.channels : kDefaultChannels, codec->maxChannels);
    av_channel_layout_default(&context.ch_layout, channels);
    context.sample_rate =
        audio.sampleRate > 0 ? std::clamp(audio.sampleRate, kLowestSampleRate, kHighestSampleRate) : kAudioSampleRate;
    context.sample_fmt = context.codec->sample_fmts[0];
    context.time_base = {1, context.sample_rate};
    if (const int error = OpenStream({}); error < 0)
        return error;

    m_frameSamples = context.frame_size > 0 ? context.frame_size : kDefaultFrameSamples;
    m_queue = av_audio_fifo_alloc(context.sample_fmt, channels, m_frameSamples);
    SwrContext* resampler = nullptr;
    swr_alloc_set_opts2(&resampler, &context.ch_layout, context.sample_fmt, context.sample_rate, &context.ch_layout,
                        AV_SAMPLE_FMT_S16, kAudioSampleRate, 0, nullptr);
    m_resampler.reset(resampler);
    return m_queue && resampler ? swr_init(resampler) : AVERROR(ENOMEM);
}

CXAVFrame CAudioEncoder::NewFrame(int samples) const {
    CXAVFrame result;
    AVFrame& frame = *result.Get();
    frame.nb_samples = samples;
    frame.format = m_context->sample_fmt;
    frame.sample_rate = m_context->sample_rate;
    if (av_channel_layout_copy(&frame.ch_layout, &m_context->ch_layout) >= 0)
        av_frame_get_buffer(&frame, 0);
    return result;
}

int CAudioEncoder::Write(std::span<const int16_t> block) {
    std::vector<int16_t> samples;
    for (; !block.empty(); block = block.subspan(kAudioChannels))
        samples.insert(samples.end(), block.begin(), block.begin() + m_context->ch_layout.nb_channels);
    const int error = samples.empty() ? 0 : Resample(samples);
    return error < 0 ? error : EncodeQueued(m_frameSamples);
}

int CAudioEncoder::Finish() {
    int error = Resample({});
    if (error >= 0)
        error = EncodeQueued(1);
    return error < 0 ? error : Encode(nullptr);
}

int CAudioEncoder::Resample(std::span<const int16_t> samples) {
    const int count = static_cast<int>(samples.size()) / m_context->ch_layout.nb_channels;
    CXAVFrame converted = NewFrame(swr_get_out_samples(m_resampler.get(), count) + 1);
    if (converted.IsEmpty())
        return AVERROR(ENOMEM);
    AVFrame& frame = *converted.Get();
    const auto* input = reinterpret_cast<const uint8_t*>(samples.data());
    const int made = swr_convert(m_resampler.get(), frame.data, frame.nb_samples, count > 0 ? &input : nullptr, count);
    return made <= 0 ? made : std::min(av_audio_fifo_write(m_queue, reinterpret_cast<void**>(frame.data), made), 0);
}

int CAudioEncoder::EncodeQueued(int leastSamples) {
    int error = 0;
    while (error >= 0 && av_audio_fifo_size(m_queue) >= leastSamples) {
        CXAVFrame next = NewFrame(std::min(av_audio_fifo_size(m_queue), m_frameSamples));
        if (next.IsEmpty())
            return AVERROR(ENOMEM);
        AVFrame& frame = *next.Get();
        av_audio_fifo_read(m_queue, reinterpret_cast<void**>(frame.data), frame.nb_samples);
        frame.pts = std::exchange(m_samplesOut, m_samplesOut + frame.nb_samples);
        error = Encode(&frame);
    }
    return error;
}
