#include "media/source/TrackDecoder.h"

#include "media/core/MediaLog.h"
#include "media/source/PacketReader.h"

bool CTrackDecoder::CanDecode(const AVStream& stream) {
    return avcodec_find_decoder(stream.codecpar->codec_id) != nullptr;
}

CTrackDecoder::CTrackDecoder(CPacketReader& reader, const AVStream& stream)
    : m_reader(reader), m_stream(stream.index), m_codec(avcodec_find_decoder(stream.codecpar->codec_id)),
      m_context(avcodec_alloc_context3(m_codec)) {
    reader.Select(stream);
    if (!m_context || avcodec_parameters_to_context(m_context.get(), stream.codecpar) < 0) {
        m_context.reset();
        return;
    }
    m_context->pkt_timebase = kRefTimeBase;
    if (m_codec->type == AVMEDIA_TYPE_VIDEO)
        m_context->thread_count = g_DecodeThreads;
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
        if (decoded >= 0)
            return kMediaOk;
        if (decoded == AVERROR_EOF)
            break;
        if (m_draining) {
            ++errorsInDrain;
            continue;
        }
        Packet packet;
        const int read = m_reader.Pop(m_stream, wanted, packet);
        if (read != kMediaOk && read != kMediaEndOfStream)
            return read;
        m_draining = !packet;
        avcodec_send_packet(m_context.get(), packet.get());
    }
    return kMediaEndOfStream;
}

void CTrackDecoder::Flush() {
    if (m_context && avcodec_is_open(m_context.get()))
        avcodec_flush_buffers(m_context.get());
    m_draining = false;
}
