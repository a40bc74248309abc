#include "media/link/XMemCommFilter.h"

#include "media/core/Ffmpeg.h"

#include <cstring>

namespace {

// Negative for an empty frame.
int GetPackedSize(AVPixelFormat format, int width, int height) {
    return av_image_get_buffer_size(format, width, height, 1);
}

} // namespace

bool CXMemCommFilter::Open(int standardId, OutputMode mode, const AudioFormat& audioFormat) {
    m_video.reset();
    m_audio.reset();
    const VideoStandard* standard = GetVideoStandard(standardId);
    if (!standard || ToPixelFormat(mode) == AV_PIX_FMT_NONE)
        return false;
    const MediaLinkFormat pictures = {
        .blockSize = static_cast<uint32_t>(GetPackedSize(ToPixelFormat(mode), standard->width, standard->height)),
        .standardId = standardId,
        .outputMode = static_cast<int>(mode)};
    const int mostSamples = SamplesInFrame(0, standard->rate) + 1;
    const MediaLinkFormat sound = {.blockSize =
                                       static_cast<uint32_t>(mostSamples * audioFormat.channels * sizeof(int16_t)),
                                   .channels = audioFormat.channels,
                                   .sampleRate = audioFormat.sampleRate};

    for (int index = 0; index < kMediaLinkMostPublishers; ++index) {
        auto video = std::make_unique<CXMediaLinkServer>();
        auto audio = std::make_unique<CXMediaLinkServer>();
        // Clients look for the video mapping, so that comes last.
        if (audio->Create(MediaLinkKind::Audio, index, sound) && video->Create(MediaLinkKind::Video, index, pictures)) {
            m_video = std::move(video);
            m_audio = std::move(audio);
            return true;
        }
    }
    return false;
}

void CXMemCommFilter::SetName(const QString& name) {
    if (!m_video)
        return;
    m_video->SetName(name);
    m_audio->SetName(name);
}

void CXMemCommFilter::OnVideo(const CXVideoSample& sample) {
    if (!m_video || sample.frame.IsEmpty())
        return;
    const CXAVFrame& frame = sample.frame;
    const int size = GetPackedSize(frame.GetFormat(), frame.GetWidth(), frame.GetHeight());
    m_video->Publish(sample.frameNumber, size, [&](uint8_t* block) {
        av_image_copy_to_buffer(block, size, frame.Get()->data, frame.Get()->linesize, frame.GetFormat(),
                                frame.GetWidth(), frame.GetHeight(), 1);
    });
}

void CXMemCommFilter::OnAudio(const CXAudioSample& sample) {
    const auto bytes = std::as_bytes(std::span(sample.data));
    if (m_audio && !bytes.empty())
        m_audio->Publish(sample.frameNumber, bytes.size(),
                         [&](uint8_t* block) { std::memcpy(block, bytes.data(), bytes.size()); });
}
