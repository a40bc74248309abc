#include "platform/device/CaptureBoard.h"

#include <cstring>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavdevice/avdevice.h>
#include <libavformat/avformat.h>
}

namespace {

// Sound that has no pictures to go with is not kept beyond this many samples.
constexpr size_t kMostSpareSamples = kCaptureSampleRate / 5;

const AVInputFormat* FindDriver(const char* name) {
    static std::once_flag registered;
    std::call_once(registered, avdevice_register_all);
    return av_find_input_format(name);
}

} // namespace

QStringList FindCaptureBoards() {
    const AVInputFormat* driver = FindDriver(kCaptureBoardDriver);
    AVDeviceInfoList* list = nullptr;
    QStringList names;
    if (driver && avdevice_list_input_sources(driver, nullptr, nullptr, &list) >= 0) {
        for (int i = 0; i < list->nb_devices; ++i)
            names << QString::fromUtf8(list->devices[i]->device_description);
    }
    avdevice_free_list_devices(&list);
    return names;
}

struct CCaptureBoard::Device {
    ~Device() {
        av_frame_free(&pending);
        av_packet_free(&packet);
        avcodec_free_context(&decoder);
        avformat_close_input(&demuxer);
    }

    bool FindStreams();
    bool ReadToNextPicture();
    void KeepSound();
    void TakeSound(std::vector<int16_t>& sound);

    AVFormatContext* demuxer = nullptr;
    AVCodecContext* decoder = nullptr;
    AVPacket* packet = av_packet_alloc();
    // A picture waits here until the next one arrives, for its sound comes between the two.
    AVFrame* pending = av_frame_alloc();
    int videoStream = -1;
    int audioStream = -1;
    int channels = 0;
    AVRational rate = {0, 1};
    int64_t frames = 0;
    std::vector<int16_t> spareSound;
};

bool CCaptureBoard::Device::FindStreams() {
    const AVCodec* codec = nullptr;
    videoStream = av_find_best_stream(demuxer, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (videoStream < 0 || !packet || !pending || !(decoder = avcodec_alloc_context3(codec)))
        return false;
    const AVStream& video = *demuxer->streams[videoStream];
    rate = video.r_frame_rate.num > 0 ? video.r_frame_rate : av_inv_q(video.time_base);

    if (const int index = av_find_best_stream(demuxer, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0); index >= 0) {
        const AVCodecParameters& audio = *demuxer->streams[index]->codecpar;
        if (audio.codec_id == AV_CODEC_ID_PCM_S16LE && audio.sample_rate == kCaptureSampleRate) {
            audioStream = index;
            channels = audio.ch_layout.nb_channels;
        }
    }
    return rate.num >= rate.den && rate.den > 0 && avcodec_parameters_to_context(decoder, video.codecpar) >= 0 &&
           avcodec_open2(decoder, codec, nullptr) >= 0;
}

bool CCaptureBoard::Device::ReadToNextPicture() {
    while (true) {
        av_packet_unref(packet);
        if (av_read_frame(demuxer, packet) < 0)
            return false;
        if (packet->stream_index == audioStream)
            KeepSound();
        else if (packet->stream_index == videoStream && avcodec_send_packet(decoder, packet) >= 0 &&
                 avcodec_receive_frame(decoder, pending) >= 0)
            return true;
    }
}

void CCaptureBoard::Device::KeepSound() {
    const size_t count = packet->size / sizeof(int16_t) / channels * channels;
    if (count == 0)
        return;
    if (spareSound.size() > kMostSpareSamples * channels)
        spareSound.clear();
    spareSound.resize(spareSound.size() + count);
    std::memcpy(&spareSound[spareSound.size() - count], packet->data, count * sizeof(int16_t));
}

void CCaptureBoard::Device::TakeSound(std::vector<int16_t>& sound) {
    const auto samplesBefore = [this](int64_t frame) {
        return av_rescale_q(frame, av_inv_q(rate), {1, kCaptureSampleRate});
    };
    const size_t count = (samplesBefore(frames + 1) - samplesBefore(frames)) * channels;
    ++frames;
    const auto end = spareSound.begin() + static_cast<ptrdiff_t>(std::min(count, spareSound.size()));
    sound.assign(spareSound.begin(), end);
    spareSound.erase(spareSound.begin(), end);
}

CCaptureBoard::CCaptureBoard() = default;
CCaptureBoard::~CCaptureBoard() = default;

bool CCaptureBoard::Open(const QString& driver, const QString& device) {
    m_device.reset();
    const AVInputFormat* format = FindDriver(driver.toUtf8().constData());
    if (!format)
        return false;
    auto opened = std::make_unique<Device>();
    AVDictionary* options = nullptr;
    // All embedded channels, and black in place of colour bars while there is no signal.
    av_dict_parse_string(&options, "channels=16 draw_bars=0", "=", " ", 0);
    const int result = avformat_open_input(&opened->demuxer, device.toUtf8().constData(), format, &options);
    av_dict_free(&options);
    if (result >= 0 && opened->FindStreams())
        m_device = std::move(opened);
    return IsOpen();
}

AVRational CCaptureBoard::GetRate() const {
    return m_device->rate;
}

int CCaptureBoard::GetChannelCount() const {
    return m_device->channels;
}

bool CCaptureBoard::Receive(AVFrame& picture, std::vector<int16_t>& sound) {
    if (m_device && (m_device->pending->data[0] || m_device->ReadToNextPicture())) {
        av_frame_unref(&picture);
        av_frame_move_ref(&picture, m_device->pending);
        if (m_device->ReadToNextPicture()) {
            m_device->TakeSound(sound);
            return true;
        }
    }
    m_device.reset();
    return false;
}
