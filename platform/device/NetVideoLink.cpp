#include "platform/device/NetVideoLink.h"

#include "platform/system/Priority.h"

#include <algorithm>
#include <functional>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
}

namespace {

// A receiver that keeps up rides out a pause of this many frames, or of this much memory where frames are large,
// and one that does not holds no more of the sender's frames than that.
constexpr size_t kMostQueuedFrames = 25;
constexpr size_t kMostQueuedBytes = 32 << 20;
constexpr size_t kLeastQueuedFrames = 2;
constexpr int kLongestStallMs = 10'000;
constexpr int kIoBufferSize = 4096;
enum StreamIndex { kVideoStream, kAudioStream };

struct MuxerDeleter {
    void operator()(AVFormatContext* muxer) const {
        if (muxer->pb)
            av_freep(&muxer->pb->buffer);
        avio_context_free(&muxer->pb);
        avformat_free_context(muxer);
    }
};

bool WritePacket(AVFormatContext& muxer, int stream, const void* data, size_t size, int64_t time, AVRational base) {
    AVPacket* packet = av_packet_alloc();
    if (!packet)
        return false;
    packet->stream_index = stream;
    packet->data = static_cast<uint8_t*>(const_cast<void*>(data));
    packet->size = static_cast<int>(size);
    packet->pts = packet->dts = av_rescale_q(time, base, muxer.streams[stream]->time_base);
    packet->flags = AV_PKT_FLAG_KEY;
    const int result = av_write_frame(&muxer, packet);
    av_packet_free(&packet);
    return result >= 0;
}

size_t GetQueueLength(const NetVideoFormat& format) {
    const int rowBytes = av_image_get_linesize(format.pixelFormat, format.width, 0);
    const size_t frameBytes = static_cast<size_t>(std::max(rowBytes, 1)) * std::max(format.height, 1);
    return std::clamp(kMostQueuedBytes / frameBytes, kLeastQueuedFrames, kMostQueuedFrames);
}

} // namespace

CNetVideoLink::CNetVideoLink(CTcpSocket socket, const NetVideoFormat& format)
    : m_socket(std::move(socket)), m_format(format), m_queueLength(GetQueueLength(format)),
      m_thread([this](std::stop_token stop) { Run(stop); }) {}

CNetVideoLink::~CNetVideoLink() {
    m_thread.request_stop();
    m_socket.Shutdown();
}

void CNetVideoLink::Queue(std::shared_ptr<const NetVideoFrame> frame) {
    const std::lock_guard lock(m_mutex);
    if (m_queue.size() < m_queueLength)
        m_queue.push_back(std::move(frame));
    m_changed.notify_all();
}

void CNetVideoLink::WaitForRoom(std::stop_token stop) {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, stop, [this] { return m_over || m_queue.size() < m_queueLength; });
}

std::shared_ptr<const NetVideoFrame> CNetVideoLink::NextFrame(std::stop_token stop) {
    std::unique_lock lock(m_mutex);
    if (!m_changed.wait(lock, stop, [this] { return !m_queue.empty(); }))
        return nullptr;
    std::shared_ptr<const NetVideoFrame> frame = std::move(m_queue.front());
    m_queue.pop_front();
    m_changed.notify_all();
    return frame;
}

void CNetVideoLink::Run(std::stop_token stop) {
    SetCurrentThreadName("Video link");
    AVFormatContext* context = nullptr;
    avformat_alloc_output_context2(&context, nullptr, "nut", nullptr);
    const std::unique_ptr<AVFormatContext, MuxerDeleter> muxer(context);
    if (muxer) {
        muxer->pb = avio_alloc_context(static_cast<uint8_t*>(av_malloc(kIoBufferSize)), kIoBufferSize, 1, this, nullptr,
                                       WriteBytes, nullptr);
    }
    if (muxer && muxer->pb && WriteHeader(*muxer)) {
        // Every receiver's stream starts at time 0.
        std::shared_ptr<const NetVideoFrame> frame = NextFrame(stop);
        const int64_t firstNumber = frame ? frame->number : 0;
        const int64_t firstSample = frame ? frame->firstSample : 0;
        while (frame && WriteFrame(*muxer, *frame, frame->number - firstNumber, frame->firstSample - firstSample)) {
            // A frame that is written is let go before the wait, so that the link holds no more than its queue and
            // the frame it writes.
            frame.reset();
            frame = NextFrame(stop);
        }
    }
    const std::lock_guard lock(m_mutex);
    m_over = true;
    m_changed.notify_all();
}

bool CNetVideoLink::WriteHeader(AVFormatContext& muxer) {
    AVStream* video = avformat_new_stream(&muxer, nullptr);
    AVStream* audio = avformat_new_stream(&muxer, nullptr);
    if (!video || !audio)
        return false;
    video->time_base = av_inv_q(m_format.rate);
    video->avg_frame_rate = m_format.rate;
    video->sample_aspect_ratio = video->codecpar->sample_aspect_ratio = m_format.sampleAspect;
    video->codecpar->codec_type = AVMEDIA_TYPE_VIDEO;
    video->codecpar->codec_id = AV_CODEC_ID_RAWVIDEO;
    video->codecpar->codec_tag = avcodec_pix_fmt_to_codec_tag(m_format.pixelFormat);
    video->codecpar->format = m_format.pixelFormat;
    video->codecpar->width = m_format.width;
    video->codecpar->height = m_format.height;
    const char* interlacedOrder = m_format.topFieldFirst ? "tt" : "bb";
    av_dict_set(&video->metadata, kNetVideoFieldTag, m_format.interlaced ? interlacedOrder : "progressive", 0);
    // NUT has no fields for the matrix and the range, so they are tags too, in FFmpeg's names, beside the fields of
    // the stream's parameters that other containers carry.
    const bool isYuv = m_format.pixelFormat == AV_PIX_FMT_UYVY422;
    constexpr int kTallestSd = 576;
    const AVColorSpace matrix = !isYuv                          ? AVCOL_SPC_RGB
                                : m_format.height > kTallestSd  ? AVCOL_SPC_BT709
                                : m_format.height == kTallestSd ? AVCOL_SPC_BT470BG
                                                                : AVCOL_SPC_SMPTE170M;
    video->codecpar->color_space = matrix;
    video->codecpar->color_range = isYuv ? AVCOL_RANGE_MPEG : AVCOL_RANGE_JPEG;
    video->codecpar->field_order = !m_format.interlaced ? AV_FIELD_PROGRESSIVE
                                   : m_format.topFieldFirst ? AV_FIELD_TT
                                                            : AV_FIELD_BB;
    av_dict_set(&video->metadata, "colorspace", av_color_space_name(matrix), 0);
    av_dict_set(&video->metadata, "color_range", av_color_range_name(video->codecpar->color_range), 0);

    audio->time_base = {1, kNetVideoSampleRate};
    audio->codecpar->codec_type = AVMEDIA_TYPE_AUDIO;
    audio->codecpar->codec_id = AV_CODEC_ID_PCM_S16LE;
    audio->codecpar->sample_rate = kNetVideoSampleRate;
    audio->codecpar->ch_layout = {AV_CHANNEL_ORDER_UNSPEC, m_format.channels};

    // Pictures go to the socket without a copy.
    muxer.pb->direct = 1;
    // With sync points both ends keep an index of every frame, which grows for as long as the channel is on air.
    muxer.strict_std_compliance = FF_COMPLIANCE_EXPERIMENTAL;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "syncpoints", "none", 0);
    av_dict_set(&options, "write_index", "0", 0);
    const int result = avformat_write_header(&muxer, &options);
    av_dict_free(&options);
    avio_flush(muxer.pb);
    return result >= 0 && SendPieces();
}

bool CNetVideoLink::WriteFrame(AVFormatContext& muxer, const NetVideoFrame& frame, int64_t number,
                               int64_t firstSample) {
    const int rowBytes = av_image_get_linesize(m_format.pixelFormat, m_format.width, 0);
    const size_t size = static_cast<size_t>(rowBytes) * m_format.height;
    const uint8_t* pixels = frame.picture->data[0];
    if (frame.picture->linesize[0] != rowBytes) {
        m_packed.resize(size);
        av_image_copy_plane(m_packed.data(), rowBytes, pixels, frame.picture->linesize[0], rowBytes, m_format.height);
        pixels = m_packed.data();
    }
    const auto sound = std::as_bytes(std::span(frame.sound));
    m_lent = {{pixels, size}, {reinterpret_cast<const uint8_t*>(sound.data()), sound.size()}};
    const bool written =
        WritePacket(muxer, kVideoStream, pixels, size, number, av_inv_q(m_format.rate)) &&
        WritePacket(muxer, kAudioStream, sound.data(), sound.size(), firstSample, {1, kNetVideoSampleRate});
    avio_flush(muxer.pb);
    m_lent.clear();
    return written && muxer.pb->error == 0 && SendPieces();
}

int CNetVideoLink::WriteBytes(void* link, uint8_t* bytes, int count) {
    CNetVideoLink& self = *static_cast<CNetVideoLink*>(link);
    if (count <= 0)
        return count;
    const auto size = static_cast<size_t>(count);
    const bool isLent = std::ranges::any_of(self.m_lent, [&](std::span<const uint8_t> lent) {
        return std::less_equal()(lent.data(), bytes) && std::less_equal()(bytes + size, lent.data() + lent.size());
    });
    if (isLent) {
        self.m_pieces.push_back({bytes, 0, size});
    } else if (!self.m_pieces.empty() && !self.m_pieces.back().bytes) {
        self.m_pieces.back().size += size;
        self.m_copied.insert(self.m_copied.end(), bytes, bytes + size);
    } else {
        self.m_pieces.push_back({nullptr, self.m_copied.size(), size});
        self.m_copied.insert(self.m_copied.end(), bytes, bytes + size);
    }
    return count;
}

bool CNetVideoLink::SendPieces() {
    std::vector<QByteArrayView> rest;
    rest.reserve(m_pieces.size());
    for (const Piece& piece : m_pieces)
        rest.emplace_back(piece.bytes ? piece.bytes : m_copied.data() + piece.offset, piece.size);
    auto next = rest.begin();
    while (next != rest.end()) {
        std::optional<size_t> sent = m_socket.Send(std::span(next, rest.end()));
        if (!sent || (*sent == 0 && !WaitForDescriptor(m_socket.GetDescriptor(), Readiness::Write, kLongestStallMs)))
            break;
        for (; next != rest.end() && *sent >= size_t(next->size()); ++next)
            *sent -= next->size();
        if (next != rest.end())
            *next = next->sliced(*sent);
    }
    m_pieces.clear();
    m_copied.clear();
    return next == rest.end();
}
