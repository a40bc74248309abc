#include "media/check/ClipStreamCheck.h"

#include "common/foundation/Format.h"

using enum ClipCheckCategory;
using enum ClipCheckSeverity;

CClipStreamCheck::CClipStreamCheck(const AVStream& stream, const CClipInfo& clip, CClipStreamInfo& info,
                                   CClipCheckResult& result)
    : m_stream(stream), m_clip(clip), m_info(info), m_result(result) {}

void CClipStreamCheck::Report(ClipCheckCategory category, ClipCheckSeverity severity, const QString& text) {
    m_result.AddFinding({category, severity, text, IsVideo() ? MediaKind::Video : MediaKind::Audio, m_stream.index});
}

// Says nothing of a deviation too small to matter.
void CClipStreamCheck::ReportDeviation(RefTime deviation, const QString& text) {
    if (const auto severity = ClassifyTimeDeviation(deviation))
        Report(MediaTime, *severity, text);
}

// A packet without a time is placed where the decoded frames have got to.
QString CClipStreamCheck::FormatPosition(MaybeTime time) const {
    const RefTime start = m_info.headerStart.value_or(0);
    return FormatStreamTime(time.value_or(m_frames.expected.value_or(start)) - start);
}

void CClipStreamCheck::SetUp(ClipCheckLevel level, DecoderThreads threads) {
    m_level = level;
    if (IsVideo() && !SetUpFrameDuration())
        return;
    const AVCodec* codec = avcodec_find_decoder(m_stream.codecpar->codec_id);
    if (!codec)
        Report(Codec, Critical, "Cannot decode");
    else if (level == ClipCheckLevel::Decode)
        OpenDecoder(*codec, threads);
}

bool CClipStreamCheck::SetUpFrameDuration() {
    const AVRational rate = m_stream.r_frame_rate;
    if (rate.num == 0 || rate.den == 0) {
        Report(MediaTime, Low, "Cannot calc frame rate, skip checking");
        return true;
    }
    // A frame shorter than one tick has no time stamp of its own.
    if (av_rescale_q_rnd(1, av_inv_q(rate), m_stream.time_base, AV_ROUND_ZERO) <= 0) {
        Report(MediaTime, Critical, "Cannot obtain frame rate");
        return false;
    }
    m_frameDuration = TicksToTime(1, av_inv_q(rate)).value_or(0);
    return true;
}

void CClipStreamCheck::OpenDecoder(const AVCodec& codec, DecoderThreads threads) {
    FfmpegPtr<AVCodecContext> decoder(avcodec_alloc_context3(&codec));
    m_frame.reset(av_frame_alloc());
    if (!decoder || !m_frame || avcodec_parameters_to_context(decoder.get(), m_stream.codecpar) < 0)
        return Report(Codec, Critical, "Cannot setup decoder");
    decoder->pkt_timebase = m_stream.time_base;
    decoder->thread_count = threads == DecoderThreads::One ? 1 : 0;
    // Pictures are parsed for their errors and their timing, not looked at.
    decoder->skip_loop_filter = decoder->skip_idct = AVDISCARD_ALL;
    if (avcodec_open2(decoder.get(), &codec, nullptr) < 0)
        Report(Codec, Critical, Format("...Could not open codec %s\n", codec.name));
    else
        m_decoder = std::move(decoder);
}

void CClipStreamCheck::CheckHeader() {
    if (!m_info.headerStart)
        return Report(MediaTime, High, "Header: Start unknown");
    if (m_clip.start) {
        const RefTime offset = *m_info.headerStart - *m_clip.start;
        ReportDeviation(offset, Format("Header: Start time is off from clip by %s sec", FormatTime100ns(offset)));
    }
    if (m_info.headerDuration <= 0)
        return Report(MediaTime, IsVideo() ? High : Warning, "Header: Stream duration unknown");
    if (m_clip.start && m_clip.duration) {
        const RefTime excess = (*m_info.headerStart + *m_info.headerDuration) - (*m_clip.start + *m_clip.duration);
        ReportDeviation(excess, Format(excess < 0 ? "Header: Stream is shorter than clip duration by %s sec"
                                                  : "Header: Stream is longer than clip duration by %s sec",
                                       FormatTime100ns(std::abs(excess))));
    }
}

void CClipStreamCheck::OnPacket(const AVPacket& packet) {
    if (packet.size <= 0)
        return;
    m_info.byteCount += packet.size;
    if (m_level == ClipCheckLevel::Packets) {
        Follow(m_packets, ToTime(packet.dts), ToTime(packet.duration).value_or(0), "Wrong packet TC of %s at %s",
               "Gap in stream TC of %s at %s");
    }
    Decode(&packet);
}

void CClipStreamCheck::Decode(const AVPacket* packet) {
    if (!m_decoder)
        return;
    bool failed = avcodec_send_packet(m_decoder.get(), packet) < 0;
    // After an error a decoder may still have frames, but one that only ever fails must not hold the check.
    constexpr int kMaxErrors = 64;
    for (int errors = 0; errors < kMaxErrors;) {
        const int result = avcodec_receive_frame(m_decoder.get(), m_frame.get());
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            break;
        if (result < 0) {
            failed = true;
            ++errors;
        } else if (IsVideo()) {
            OnVideoFrame(packet == nullptr);
        } else {
            OnAudioFrame();
        }
    }
    if (failed) {
        const QString position = FormatPosition(packet ? ToTime(packet->dts) : std::nullopt);
        Report(IsVideo() ? Frames : Codec, Low, Format("Error decoding packet at %s", position));
    }
}

void CClipStreamCheck::OnVideoFrame(bool draining) {
    MaybeTime time = ToTime(m_frame->best_effort_timestamp);
    // In containers without presentation times, the frames that were held back have none; they follow the last.
    if (!time && draining)
        time = m_frames.expected;
    else if (!time)
        Report(Frames, Low, "Error in decoded frame, no timecode.");
    if (m_frameDuration > 0)
        CheckContinuity(time, m_frameDuration);
}

void CClipStreamCheck::OnAudioFrame() {
    const AVFrame& frame = *m_frame;
    if (frame.nb_samples <= 0 || frame.sample_rate <= 0)
        return;
    // Of several frames from one packet, only the first has a time.
    const MaybeTime stamp = ToTime(frame.best_effort_timestamp);
    const MaybeTime time = stamp ? stamp : m_frames.expected;
    const int channels = m_decoder->ch_layout.nb_channels;
    if (channels != frame.ch_layout.nb_channels || m_decoder->sample_rate != frame.sample_rate) {
        Report(Frames, Highest,
               Format("Codec/data format mismatch at %s: %dx%d vs %dx%d", FormatPosition(time), channels,
                      m_decoder->sample_rate, frame.ch_layout.nb_channels, frame.sample_rate));
    }
    const RefTime duration = av_rescale(frame.nb_samples, kRefTimePerSecond, frame.sample_rate);
    const RefTime declared = ToTime(frame.pkt_duration).value_or(0);
    m_padding = declared > 0 && declared < duration ? duration - declared : 0;
    CheckContinuity(time, duration);
}

void CClipStreamCheck::CheckContinuity(MaybeTime time, RefTime duration) {
    Follow(m_frames, time, duration, "Wrong TC of %s at %s", "Gap in TC of %s at %s");
}

void CClipStreamCheck::Follow(Timeline& timeline, MaybeTime time, RefTime duration, const char* earlyText,
                              const char* lateText) {
    if (!time)
        return;
    const RefTime step = *time - timeline.expected.value_or(*time);
    if (const auto severity = ClassifyTimeDeviation(step))
        Report(Frames, *severity, Format(step < 0 ? earlyText : lateText, FormatTime100ns(step), FormatPosition(time)));
    timeline = {.first = timeline.first.value_or(*time), .expected = *time + duration};
}

void CClipStreamCheck::CheckDecoded() {
    if (!m_frames.first) {
        Report(MediaTime, Highest, "Decoded data have no start timecode");
        return Report(MediaTime, Highest, "Decoded data have no end timecode");
    }
    m_info.decodedStart = m_frames.first;
    m_info.decodedEnd = *m_frames.expected - m_padding;
    if (m_clip.start) {
        const RefTime offset = *m_info.decodedStart - *m_clip.start;
        ReportDeviation(offset, Format("Decoded start difference from clip start of %s", FormatTime100ns(offset)));
    }
    CheckDecodedEnd();
}

void CClipStreamCheck::CheckDecodedEnd() {
    const RefTime end = *m_info.decodedEnd;
    if (m_info.headerDuration) {
        const RefTime decoded = *m_info.GetDecodedDuration();
        const RefTime excess = decoded - *m_info.headerDuration;
        ReportDeviation(
            excess, excess < 0 ? Format("Decoded duration %s sec under the one reported from header. Last position %s",
                                        FormatTime100ns(-excess), FormatTime100ns(end - m_info.headerStart.value_or(0)))
                               : Format("Decoded duration %s sec over the one reported from header. %s vs %s",
                                        FormatTime100ns(excess), FormatTime100ns(decoded),
                                        FormatTime100ns(*m_info.headerDuration)));
    }
    if (m_clip.start && m_clip.duration) {
        const RefTime last = end - *m_clip.start;
        const RefTime excess = last - *m_clip.duration;
        ReportDeviation(excess,
                        Format(excess < 0 ? "Gap at end: last decoded is %s sec before clip end. Last position %s"
                                          : "Later end: last decoded %s sec over the clip end. %s vs %s",
                               FormatTime100ns(std::abs(excess)), FormatTime100ns(last),
                               FormatTime100ns(*m_clip.duration)));
    }
}
