#include "platform/device/CaptureBoard.h"

#include <cstring>
#include <mutex>

#include <dlfcn.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavdevice/avdevice.h>
#include <libavformat/avformat.h>
}

namespace {

// Sound that has no pictures to go with is not kept beyond this many samples.
constexpr size_t kMostSpareSamples = kCaptureSampleRate / 5;

} // namespace

// libavdevice, loaded only while boards are sought or a board is in use: it brings some seventy libraries of its own (sound servers,
// speech, filters, other windowing systems), 14 MiB of a channel's resident memory, which a channel without a board
// never uses. Its devices are never registered with libavformat, which would then keep pointers into it: each is found
// in the library itself and handed to libavformat by its pointer.
class CCaptureLibrary {
public:
    // Shared by all who hold it; null where it cannot be loaded.
    static std::shared_ptr<CCaptureLibrary> Load() {
        static std::mutex mutex;
        static std::weak_ptr<CCaptureLibrary> loaded;
        const std::lock_guard lock(mutex);
        if (std::shared_ptr<CCaptureLibrary> library = loaded.lock())
            return library;
        void* handle = dlopen("libavdevice.so." AV_STRINGIFY(LIBAVDEVICE_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return nullptr;
        auto library = std::shared_ptr<CCaptureLibrary>(new CCaptureLibrary(handle));
        if (!library->m_nextVideo || !library->m_nextAudio || !library->m_listSources || !library->m_freeList)
            return nullptr;
        loaded = library;
        return library;
    }

    CCaptureLibrary(const CCaptureLibrary&) = delete;
    CCaptureLibrary& operator=(const CCaptureLibrary&) = delete;
    ~CCaptureLibrary() { dlclose(m_handle); }

    const AVInputFormat* FindDriver(const char* name) const {
        for (const auto next : {m_nextVideo, m_nextAudio})
            for (const AVInputFormat* driver = next(nullptr); driver; driver = next(driver))
                if (std::strcmp(driver->name, name) == 0)
                    return driver;
        return nullptr;
    }

    QStringList ListSources(const AVInputFormat& driver) const {
        AVDeviceInfoList* list = nullptr;
        QStringList names;
        if (m_listSources(&driver, nullptr, nullptr, &list) >= 0) {
            for (int i = 0; i < list->nb_devices; ++i)
                names << QString::fromUtf8(list->devices[i]->device_description);
        }
        m_freeList(&list);
        return names;
    }

private:
    explicit CCaptureLibrary(void* handle)
        : m_handle(handle), m_nextVideo(Symbol<decltype(&av_input_video_device_next)>("av_input_video_device_next")),
          m_nextAudio(Symbol<decltype(&av_input_audio_device_next)>("av_input_audio_device_next")),
          m_listSources(Symbol<decltype(&avdevice_list_input_sources)>("avdevice_list_input_sources")),
          m_freeList(Symbol<decltype(&avdevice_free_list_devices)>("avdevice_free_list_devices")) {}

    template <typename Function>
    Function Symbol(const char* name) const {
        return reinterpret_cast<Function>(dlsym(m_handle, name));
    }

    void* const m_handle;
    const decltype(&av_input_video_device_next) m_nextVideo;
    const decltype(&av_input_audio_device_next) m_nextAudio;
    const decltype(&avdevice_list_input_sources) m_listSources;
    const decltype(&avdevice_free_list_devices) m_freeList;
};

QStringList FindCaptureBoards() {
    const std::shared_ptr<CCaptureLibrary> library = CCaptureLibrary::Load();
    const AVInputFormat* driver = library ? library->FindDriver(kCaptureBoardDriver) : nullptr;
    return driver ? library->ListSources(*driver) : QStringList();
}

bool IsCaptureLibraryLoaded() {
    void* handle = dlopen("libavdevice.so." AV_STRINGIFY(LIBAVDEVICE_VERSION_MAJOR), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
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
    if (!m_library)
        m_library = CCaptureLibrary::Load();
    const AVInputFormat* format = m_library ? m_library->FindDriver(driver.toUtf8().constData()) : nullptr;
    if (!format) {
        m_library.reset();
        return false;
    }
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
