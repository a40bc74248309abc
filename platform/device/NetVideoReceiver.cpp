#include "platform/device/NetVideoReceiver.h"

#include "platform/system/Clock.h"

#include <cstring>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
}

namespace {

constexpr int kLargestSide = 8192;

AVPixelFormat PixelFormatOf(unsigned tag) {
    for (const AVPixelFormat format : {AV_PIX_FMT_UYVY422, AV_PIX_FMT_YUYV422, AV_PIX_FMT_YVYU422, AV_PIX_FMT_BGRA}) {
        if (avcodec_pix_fmt_to_codec_tag(format) == tag)
            return format;
    }
    return AV_PIX_FMT_NONE;
}

} // namespace

int CNetVideoReceiver::ShouldGiveUp(void* receiver) {
    const auto& self = *static_cast<const CNetVideoReceiver*>(receiver);
    return self.m_aborted || GetTickMs() > self.m_deadlineMs;
}

bool CNetVideoReceiver::Open(const QString& name, int timeoutMs) {
    Close();
    const QString url = GetNetVideoUrl(name);
    if (!url.startsWith("tcp://") || !(m_demuxer = avformat_alloc_context()))
        return false;
    m_deadlineMs = GetTickMs() + timeoutMs;
    m_demuxer->interrupt_callback = {ShouldGiveUp, this};
    if (avformat_open_input(&m_demuxer, url.toUtf8().constData(), av_find_input_format("nut"), nullptr) >= 0 &&
        ReadFormat())
        return true;
    Close();
    return false;
}

void CNetVideoReceiver::Close() {
    avformat_close_input(&m_demuxer);
}

bool CNetVideoReceiver::ReadFormat() {
    if (m_demuxer->nb_streams != 2)
        return false;
    const AVStream& video = *m_demuxer->streams[0];
    const AVCodecParameters& audio = *m_demuxer->streams[1]->codecpar;
    const AVDictionaryEntry* fieldTag = av_dict_get(video.metadata, kNetVideoFieldTag, nullptr, 0);
    const QByteArray fields = fieldTag ? fieldTag->value : "";
    m_format = {.width = video.codecpar->width,
                .height = video.codecpar->height,
                .pixelFormat = PixelFormatOf(video.codecpar->codec_tag),
                .rate = video.r_frame_rate,
                .sampleAspect = video.sample_aspect_ratio.num > 0 ? video.sample_aspect_ratio : AVRational{1, 1},
                .interlaced = fields == "tt" || fields == "bb",
                .topFieldFirst = fields == "tt",
                .channels = audio.ch_layout.nb_channels};
    const auto within = [](int value, int most) { return value > 0 && value <= most; };
    return m_format.pixelFormat != AV_PIX_FMT_NONE && within(m_format.width, kLargestSide) &&
           within(m_format.height, kLargestSide) && m_format.rate.num > 0 && m_format.rate.den > 0 &&
           audio.codec_id == AV_CODEC_ID_PCM_S16LE && audio.sample_rate == kNetVideoSampleRate &&
           within(m_format.channels, kNetVideoMostChannels);
}

bool CNetVideoReceiver::Receive(AVFrame& picture, std::vector<int16_t>& sound, int timeoutMs) {
    m_deadlineMs = GetTickMs() + timeoutMs;
    const auto freePacket = [](AVPacket* packet) { av_packet_free(&packet); };
    const std::unique_ptr<AVPacket, decltype(freePacket)> packet(av_packet_alloc());
    const auto readFrom = [&](int stream) {
        av_packet_unref(packet.get());
        return av_read_frame(m_demuxer, packet.get()) >= 0 && packet->stream_index == stream;
    };
    if (!m_demuxer || !packet || !readFrom(0) || !TakePicture(*packet, picture) || !readFrom(1)) {
        Close();
        return false;
    }
    sound.resize(packet->size / sizeof(int16_t) / m_format.channels * m_format.channels);
    if (!sound.empty())
        std::memcpy(sound.data(), packet->data, sound.size() * sizeof(int16_t));
    return true;
}

bool CNetVideoReceiver::TakePicture(const AVPacket& packet, AVFrame& picture) const {
    const int rowBytes = av_image_get_linesize(m_format.pixelFormat, m_format.width, 0);
    av_frame_unref(&picture);
    if (packet.size != rowBytes * m_format.height || !packet.buf || !(picture.buf[0] = av_buffer_ref(packet.buf)))
        return false;
    picture.data[0] = packet.data;
    picture.linesize[0] = rowBytes;
    picture.width = m_format.width;
    picture.height = m_format.height;
    picture.format = m_format.pixelFormat;
    picture.sample_aspect_ratio = m_format.sampleAspect;
    picture.interlaced_frame = m_format.interlaced;
    picture.top_field_first = m_format.topFieldFirst;
    picture.pts = av_rescale_q(packet.pts, m_demuxer->streams[0]->time_base, av_inv_q(m_format.rate));
    return true;
}
