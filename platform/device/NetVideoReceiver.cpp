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
constexpr AVRational kSampleTime = {1, kNetVideoSampleRate};
// Sound this far ahead of the pictures comes from a sender that sends none.
constexpr int64_t kMostSoundAhead = 10 * kNetVideoSampleRate;

AVPixelFormat PixelFormatOf(unsigned tag) {
    for (const AVPixelFormat format : {AV_PIX_FMT_UYVY422, AV_PIX_FMT_YUYV422, AV_PIX_FMT_YVYU422, AV_PIX_FMT_BGRA}) {
        if (avcodec_pix_fmt_to_codec_tag(format) == tag)
            return format;
    }
    return AV_PIX_FMT_NONE;
}

} // namespace

void CNetVideoReceiver::PacketFree::operator()(AVPacket* packet) const {
    av_packet_free(&packet);
}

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
    m_nextPicture.reset();
    m_sound.clear();
    m_soundStart = 0;
}

// Either stream may come first.
bool CNetVideoReceiver::ReadFormat() {
    if (m_demuxer->nb_streams != 2)
        return false;
    m_videoStream = m_demuxer->streams[0]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO ? 0 : 1;
    m_audioStream = 1 - m_videoStream;
    const AVStream& video = *m_demuxer->streams[m_videoStream];
    const AVCodecParameters& audio = *m_demuxer->streams[m_audioStream]->codecpar;
    if (video.codecpar->codec_type != AVMEDIA_TYPE_VIDEO || audio.codec_type != AVMEDIA_TYPE_AUDIO)
        return false;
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

// A picture's sound may come before it, after it or both, in packets of any size. It is complete when it reaches the
// picture's end; otherwise the one packet after the picture is waited for, which is where a sender that interleaves
// frame by frame puts it.
bool CNetVideoReceiver::Receive(AVFrame& picture, std::vector<int16_t>& sound, int timeoutMs) {
    m_deadlineMs = GetTickMs() + timeoutMs;
    while (m_demuxer && !m_nextPicture) {
        if (!ReadPacket())
            break;
    }
    const PacketPtr packet = std::move(m_nextPicture);
    if (!packet || !TakePicture(*packet, picture)) {
        Close();
        return false;
    }
    const int64_t end = GetPictureEnd(*packet);
    if (GetSoundEnd() < end && !ReadPacket()) {
        Close();
        return false;
    }
    TakeSound(end, sound);
    return true;
}

bool CNetVideoReceiver::ReadPacket() {
    PacketPtr packet(av_packet_alloc());
    if (!packet || m_aborted || GetTickMs() > m_deadlineMs || av_read_frame(m_demuxer, packet.get()) < 0)
        return false;
    if (packet->stream_index == m_audioStream)
        return KeepSound(*packet);
    if (packet->stream_index != m_videoStream || m_nextPicture)
        return false;
    m_nextPicture = std::move(packet);
    return true;
}

bool CNetVideoReceiver::KeepSound(const AVPacket& packet) {
    const size_t count = size_t(packet.size) / sizeof(int16_t) / m_format.channels * m_format.channels;
    if (m_sound.empty() && packet.pts != AV_NOPTS_VALUE)
        m_soundStart = av_rescale_q(packet.pts, m_demuxer->streams[m_audioStream]->time_base, kSampleTime);
    if (int64_t(m_sound.size() + count) / m_format.channels > kMostSoundAhead)
        return false;
    const size_t kept = m_sound.size();
    m_sound.resize(kept + count);
    if (count > 0)
        std::memcpy(m_sound.data() + kept, packet.data, count * sizeof(int16_t));
    return true;
}

int64_t CNetVideoReceiver::GetPictureEnd(const AVPacket& packet) const {
    const AVRational base = m_demuxer->streams[m_videoStream]->time_base;
    const int64_t duration = packet.duration > 0 ? packet.duration : av_rescale_q(1, av_inv_q(m_format.rate), base);
    return av_rescale_q(packet.pts + duration, base, kSampleTime);
}

// The samples before the picture's end go with it; those after wait for the next.
void CNetVideoReceiver::TakeSound(int64_t end, std::vector<int16_t>& sound) {
    const int64_t frames = std::clamp<int64_t>(end - m_soundStart, 0, int64_t(m_sound.size()) / m_format.channels);
    const auto taken = m_sound.begin() + frames * m_format.channels;
    sound.assign(m_sound.begin(), taken);
    m_sound.erase(m_sound.begin(), taken);
    m_soundStart += frames;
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
    picture.pts = av_rescale_q(packet.pts, m_demuxer->streams[m_videoStream]->time_base, av_inv_q(m_format.rate));
    return true;
}
