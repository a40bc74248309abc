#include "media/source/TrackDecoder.h"

#include "media/core/MediaLog.h"
#include "media/source/PacketReader.h"

#include <algorithm>

namespace {

bool IsIntraOnly(const AVCodecParameters& parameters) {
    if (parameters.codec_type != AVMEDIA_TYPE_VIDEO)
        return false;
    const AVCodecDescriptor* descriptor = avcodec_descriptor_get(parameters.codec_id);
    if (descriptor && descriptor->props & AV_CODEC_PROP_INTRA_ONLY)
        return true;
    return parameters.codec_id == AV_CODEC_ID_H264 && parameters.profile != FF_PROFILE_UNKNOWN &&
           parameters.profile & FF_PROFILE_H264_INTRA;
}

// Formats that code every picture in rows or blocks that stand alone, so that threads can share each picture.
bool IsCodedInSlices(AVCodecID codec) {
    switch (codec) {
    case AV_CODEC_ID_MPEG1VIDEO:
    case AV_CODEC_ID_MPEG2VIDEO:
    case AV_CODEC_ID_DNXHD:
    case AV_CODEC_ID_PRORES:
    case AV_CODEC_ID_DVVIDEO:
        return true;
    default:
        return false;
    }
}

} // namespace

bool CTrackDecoder::CanDecode(const AVStream& stream) {
    return avcodec_find_decoder(stream.codecpar->codec_id) != nullptr;
}

CTrackDecoder::CTrackDecoder(CPacketReader& reader, const AVStream& stream, int threads)
    : m_reader(reader), m_stream(stream.index), m_codec(avcodec_find_decoder(stream.codecpar->codec_id)),
      m_parameters(avcodec_parameters_alloc()), m_threads(threads < 0 ? g_DecodeThreads.load() : threads),
      m_isIntraOnly(IsIntraOnly(*stream.codecpar)) {
    reader.Select(stream);
    if (m_parameters && avcodec_parameters_copy(m_parameters.get(), stream.codecpar) >= 0)
        m_context = MakeContext();
    if (m_codec->type == AVMEDIA_TYPE_VIDEO && stream.avg_frame_rate.num > 0 && stream.avg_frame_rate.den > 0)
        m_longestStep = 2 * av_rescale_q(1, av_inv_q(stream.avg_frame_rate), kRefTimeBase);
}

FfmpegPtr<AVCodecContext> CTrackDecoder::MakeContext() {
    FfmpegPtr<AVCodecContext> context(avcodec_alloc_context3(m_codec));
    if (!context || avcodec_parameters_to_context(context.get(), m_parameters.get()) < 0)
        return nullptr;
    context->pkt_timebase = kRefTimeBase;
    if (m_codec->type == AVMEDIA_TYPE_VIDEO) {
        context->thread_count = m_threads;
        // A thread for each picture holds a picture more and its own tables, and gives each picture a frame later;
        // where the format cuts every picture into slices, the threads decode each picture together, as fast.
        if (IsCodedInSlices(m_codec->id) && m_codec->capabilities & AV_CODEC_CAP_SLICE_THREADS)
            context->thread_type = FF_THREAD_SLICE;
        m_pictures.Serve(*context);
    }
    return context;
}

int CTrackDecoder::Decode(CXAVFrame& frame, RefTime wanted) {
    if (m_context && !avcodec_is_open(m_context.get()) && avcodec_open2(m_context.get(), m_codec, nullptr) < 0) {
        LogSource(kSourceLogError, QString("Cannot open the decoder ") + m_codec->name);
        m_context.reset();
    }
    // While it drains, a decoder reports one error for each damaged packet that it still holds.
    constexpr int kMostErrorsInDrain = 64;
    for (int errorsInDrain = 0; m_context && errorsInDrain < kMostErrorsInDrain;) {
        const int decoded = avcodec_receive_frame(m_context.get(), frame.Get());
        if (decoded >= 0) {
            m_gaveFrame = true;
            NoteReceived(*frame.Get());
            MarkDamage(*frame.Get());
            return kMediaOk;
        }
        if (decoded == AVERROR_EOF && m_sparingDrain) {
            // Every picture of an intra-only stream stands alone, so nothing is lost with the flush.
            avcodec_flush_buffers(m_context.get());
            m_sparingDrain = m_gaveFrame = false;
            continue;
        }
        if (decoded == AVERROR_EOF)
            break;
        if (decoded != AVERROR(EAGAIN))
            NoteDamage();
        if (m_draining || m_sparingDrain) {
            ++errorsInDrain;
            continue;
        }
        // Two side by side, as a cued clip asks for: the picture that it shows first, and the next, which tells that
        // the first is the one sought.
        constexpr size_t kMostSparingInDecoder = 2;
        if (m_sparing && m_isIntraOnly && m_canResend &&
            (m_inDecoder.size() >= kMostSparingInDecoder || (m_gaveFrame && !m_inDecoder.empty()))) {
            m_sparingDrain = true;
            avcodec_send_packet(m_context.get(), nullptr);
            continue;
        }
        Packet packet;
        const int read = NextPacket(wanted, packet);
        if (read != kMediaOk && read != kMediaEndOfStream)
            return read;
        m_draining = !packet;
        if (packet && packet->flags & AV_PKT_FLAG_CORRUPT)
            NoteDamage();
        if (const int sent = avcodec_send_packet(m_context.get(), packet.get()); sent < 0 && sent != AVERROR(EAGAIN))
            NoteDamage();
        else if (packet) {
            ++m_packetsSent;
            NoteSent(*packet);
        }
    }
    return kMediaEndOfStream;
}

int CTrackDecoder::NextPacket(RefTime wanted, Packet& packet) {
    if (m_toResend.empty())
        return m_reader.Pop(m_stream, wanted, packet);
    packet = std::move(m_toResend.front());
    m_toResend.pop_front();
    return kMediaOk;
}

void CTrackDecoder::NoteSent(const AVPacket& packet) {
    if (!m_isIntraOnly || !m_canResend)
        return;
    // A stream that says it is intra-only and is not cannot be taken up again from its packets alone.
    Packet kept(packet.flags & AV_PKT_FLAG_KEY ? av_packet_clone(&packet) : nullptr);
    m_canResend = kept != nullptr;
    if (m_canResend)
        m_inDecoder.push_back(std::move(kept));
    else
        m_inDecoder.clear();
}

void CTrackDecoder::NoteReceived(const AVFrame& frame) {
    if (m_inDecoder.empty())
        return;
    // Pictures come out in the order of their packets, whose times are those of their pictures where every picture
    // stands alone; a packet that gave none is passed over by its time.
    const int64_t time = frame.pts != AV_NOPTS_VALUE ? frame.pts : frame.pkt_dts;
    const auto timeOf = [](const Packet& packet) { return packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts; };
    if (time == AV_NOPTS_VALUE || timeOf(m_inDecoder.front()) == AV_NOPTS_VALUE) {
        m_inDecoder.pop_front();
        return;
    }
    while (!m_inDecoder.empty() && timeOf(m_inDecoder.front()) <= time)
        m_inDecoder.pop_front();
}

bool CTrackDecoder::Pause() {
    if (!m_isIntraOnly || !m_canResend || m_draining)
        return false;
    if (m_context && avcodec_is_open(m_context.get()))
        m_context = MakeContext();
    m_pictures.Release();
    m_sparingDrain = m_gaveFrame = false;
    // Those sent before come first.
    while (!m_inDecoder.empty()) {
        m_toResend.push_front(std::move(m_inDecoder.back()));
        m_inDecoder.pop_back();
    }
    return true;
}

void CTrackDecoder::Flush() {
    if (m_context && avcodec_is_open(m_context.get()))
        avcodec_flush_buffers(m_context.get());
    m_draining = m_sparingDrain = m_gaveFrame = false;
    m_framesBeforeClean = -1;
    m_lastTime = AV_NOPTS_VALUE;
    m_inDecoder.clear();
    m_toResend.clear();
}

void CTrackDecoder::Close() {
    if (m_context && avcodec_is_open(m_context.get()))
        m_context = MakeContext();
    m_pictures.Release();
    Flush();
}

void CTrackDecoder::NoteDamage() {
    // Frame threads and reordering hold this many frames that were sent before the damage was seen; threads that
    // share each picture hold none.
    const int frameThreads = m_context->active_thread_type == FF_THREAD_FRAME ? m_context->thread_count : 1;
    m_framesBeforeClean = std::max(frameThreads, 1) + m_context->has_b_frames + 1;
}

void CTrackDecoder::MarkDamage(AVFrame& frame) {
    const RefTime time = frame.best_effort_timestamp;
    const bool isKey = frame.key_frame || frame.pict_type == AV_PICTURE_TYPE_I;
    const bool followsLoss = m_longestStep > 0 && time != AV_NOPTS_VALUE && m_lastTime != AV_NOPTS_VALUE &&
                             time - m_lastTime > m_longestStep && !isKey;
    if (time != AV_NOPTS_VALUE)
        m_lastTime = time;
    if (frame.decode_error_flags || frame.flags & AV_FRAME_FLAG_CORRUPT || followsLoss)
        NoteDamage();
    if (m_framesBeforeClean < 0)
        return;
    if (m_framesBeforeClean == 0 && isKey) {
        m_framesBeforeClean = -1;
        return;
    }
    m_framesBeforeClean = std::max(m_framesBeforeClean - 1, 0);
    frame.flags |= AV_FRAME_FLAG_CORRUPT;
}
