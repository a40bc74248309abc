#include "media/output/XNetPreviewFilter.h"

#include "media/core/Ffmpeg.h"
#include "media/core/XFrameScaler.h"
#include "platform/system/Priority.h"

namespace {

constexpr RefTime kInterval = kRefTimePerSecond / 5;
constexpr int kThumbnailWidth = 320;
constexpr int kQuantizer = 5;

// In square pixels. JPEG is full-range, which CXFrameScaler does not give, hence the way round through RGB.
CXAVFrame MakeThumbnail(const CXAVFrame& picture, CXFrameScaler& scaler) {
    const double aspect = picture.GetWidth() * picture.GetSampleAspect().ToDouble() / picture.GetHeight();
    const int height = 2 * std::max<int>(std::lround(kThumbnailWidth / aspect / 2), 1);
    CXAVFrame rgb(kThumbnailWidth, height);
    CXAVFrame thumbnail(kThumbnailWidth, height, AV_PIX_FMT_YUVJ420P);
    const FfmpegPtr<SwsContext> toJpegRange(sws_getContext(kThumbnailWidth, height, rgb.GetFormat(), kThumbnailWidth,
                                                           height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr,
                                                           nullptr));
    if (!toJpegRange || thumbnail.IsEmpty() || !scaler.Convert(rgb, picture))
        return {};
    const int* matrix = sws_getCoefficients(SWS_CS_ITU601);
    constexpr int kUnchanged = 1 << 16;
    sws_setColorspaceDetails(toJpegRange.get(), matrix, true, matrix, true, 0, kUnchanged, kUnchanged);
    sws_scale(toJpegRange.get(), rgb.Get()->data, rgb.Get()->linesize, 0, height, thumbnail.Get()->data,
              thumbnail.Get()->linesize);
    return thumbnail;
}

// Empty on failure.
QByteArray EncodeJpeg(CXAVFrame thumbnail) {
    const FfmpegPtr<AVCodecContext> encoder(avcodec_alloc_context3(avcodec_find_encoder(AV_CODEC_ID_MJPEG)));
    const FfmpegPtr<AVPacket> packet(av_packet_alloc());
    if (thumbnail.IsEmpty() || !encoder || !packet)
        return {};
    encoder->width = thumbnail.GetWidth();
    encoder->height = thumbnail.GetHeight();
    encoder->pix_fmt = thumbnail.GetFormat();
    encoder->time_base = {1, 1};
    encoder->flags |= AV_CODEC_FLAG_QSCALE;
    thumbnail.Get()->quality = kQuantizer * FF_QP2LAMBDA;
    if (avcodec_open2(encoder.get(), nullptr, nullptr) < 0 || avcodec_send_frame(encoder.get(), thumbnail.Get()) < 0 ||
        avcodec_receive_packet(encoder.get(), packet.get()) < 0)
        return {};
    return {reinterpret_cast<const char*>(packet->data), packet->size};
}

} // namespace

CXNetPreviewFilter::CXNetPreviewFilter(const CXNetPreviewServer& server)
    : CXTapFilter("NetPreview Filter"), m_server(server), m_thread([this](std::stop_token stop) { Run(stop); }) {}

void CXNetPreviewFilter::OnVideo(const CXVideoSample& sample) {
    if (sample.time % kInterval >= sample.duration)
        return;
    const std::lock_guard lock(m_mutex);
    m_picture = sample.frame;
    m_arrived.notify_one();
}

void CXNetPreviewFilter::Run(std::stop_token stop) {
    SetCurrentThreadName("Net preview");
    CXFrameScaler scaler;
    std::unique_lock lock(m_mutex);
    while (m_arrived.wait(lock, stop, [this] { return !m_picture.IsEmpty(); }) && !stop.stop_requested()) {
        const CXAVFrame picture = std::exchange(m_picture, {});
        lock.unlock();
        if (m_server.GetConnectionCount() > 0)
            m_server.SendPicture(EncodeJpeg(MakeThumbnail(picture, scaler)));
        lock.lock();
    }
}
