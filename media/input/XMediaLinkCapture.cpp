#include "media/input/XMediaLinkCapture.h"

#include "media/core/Ffmpeg.h"

#include <cstring>

namespace {

// The sound is published right after its picture.
constexpr int kSoundWaitMs = 100;

} // namespace

bool CXMediaLinkCapture::Connect() {
    for (const MediaLinkPublisher& publisher : FindMediaLinkPublishers()) {
        if (publisher.name != m_name || !m_audio.Open(MediaLinkKind::Audio, publisher.index))
            continue;
        const MediaLinkFormat& sound = m_audio.GetFormat();
        if (sound.channels != kAudioChannels || sound.sampleRate != kAudioSampleRate ||
            !m_video.Open(MediaLinkKind::Video, publisher.index))
            continue;
        // Registers for the sound before the first picture can come.
        m_audio.WaitForFrame(0, 0);
        m_nextFrame = m_video.GetNewestFrame() + 1;
        return true;
    }
    m_audio.Close();
    m_video.Close();
    return false;
}

bool CXMediaLinkCapture::Capture(LiveFrame& frame, std::stop_token stop) {
    if (!(m_video.IsOpen() && m_video.IsServerAlive()) && !Connect())
        return false;
    const int64_t deadline = GetTickMs() + kSignalTimeoutMs;
    while (!stop.stop_requested() && GetTickMs() < deadline) {
        // The count starts again when the publisher's player is set up anew.
        m_nextFrame = std::min(m_nextFrame, m_video.GetNewestFrame() + 1);
        if (!m_video.WaitForFrame(m_nextFrame, kSoundWaitMs))
            continue;
        const int64_t frameNumber = std::max(m_nextFrame, m_video.GetNewestFrame() - (kMediaLinkBlocks - 1));
        m_nextFrame = frameNumber + 1;
        if (ReadPicture(frameNumber, frame)) {
            ReadSound(frameNumber, frame);
            return true;
        }
    }
    return false;
}

bool CXMediaLinkCapture::ReadPicture(int64_t frameNumber, LiveFrame& frame) {
    const VideoStandard* standard = GetVideoStandard(m_video.GetFormat().standardId);
    const AVPixelFormat format = ToPixelFormat(static_cast<OutputMode>(m_video.GetFormat().outputMode));
    if (!standard || format == AV_PIX_FMT_NONE)
        return false;
    CXAVFrame& picture = frame.picture = m_pool.Get(standard->width, standard->height, format);
    const int rowBytes = av_image_get_linesize(format, standard->width, 0);
    bool fits = false;
    const bool isWhole = m_video.Read(frameNumber, [&](std::span<const uint8_t> block) {
        fits = !picture.IsEmpty() && std::ssize(block) == ptrdiff_t{rowBytes} * standard->height;
        if (fits)
            av_image_copy_plane(picture.GetData(), picture.GetPitch(), block.data(), rowBytes, rowBytes,
                                standard->height);
    });
    frame.SetStandard(*standard);
    return isWhole && fits;
}

void CXMediaLinkCapture::ReadSound(int64_t frameNumber, LiveFrame& frame) {
    const auto take = [&](std::span<const uint8_t> block) {
        constexpr size_t kSampleBytes = kAudioChannels * sizeof(int16_t);
        const size_t samples = std::min<size_t>(block.size() / kSampleBytes, kAudioSampleRate);
        frame.sound.resize(samples * kAudioChannels);
        if (samples > 0)
            std::memcpy(frame.sound.data(), block.data(), samples * kSampleBytes);
    };
    if (!m_audio.WaitForFrame(frameNumber, kSoundWaitMs) || !m_audio.Read(frameNumber, take))
        frame.SetSilence();
}
