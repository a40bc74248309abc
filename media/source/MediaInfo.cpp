#include "media/source/MediaInfo.h"

#include "media/core/Ffmpeg.h"

#include <QFileInfo>
#include <mutex>
#include <span>

std::optional<MediaInfo> ProbeMediaFile(const QString& path) {
    const FfmpegPtr<AVFormatContext> container(OpenMediaContainer(path));
    return container ? std::optional(ReadMediaInfo(*container)) : std::nullopt;
}

AVFormatContext* OpenMediaContainer(const QString& path) {
    MediaOpenFailure failure;
    return OpenMediaContainer(path, failure);
}

AVFormatContext* OpenMediaContainer(const QString& path, MediaOpenFailure& failure) {
    // A damaged clip would otherwise fill the terminal, a line for each block.
    static std::once_flag quietened;
    std::call_once(quietened, av_log_set_level, AV_LOG_FATAL);

    // Opening a pipe or a device could wait for ever.
    const QString file = QString(path).replace('\\', '/');
    if (!QFileInfo(file).isFile()) {
        failure = {AVERROR(ENOENT)};
        return nullptr;
    }

    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    AVFormatContext* container = nullptr;
    const int result = avformat_open_input(&container, ("file:" + file).toUtf8().constData(), nullptr, &options);
    av_dict_free(&options);
    failure = {result >= 0 ? avformat_find_stream_info(container, nullptr) : result, result >= 0};
    if (failure.error < 0)
        avformat_close_input(&container);
    return container;
}

bool IsMovingPicture(const AVFormatContext& container, const AVStream& stream) {
    return stream.codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !(stream.disposition & AV_DISPOSITION_ATTACHED_PIC) &&
           !av_match_name(container.iformat->name, "mp3,wav");
}

ClipVideoInfo ReadVideoInfo(const AVStream& stream) {
    const AVCodecParameters& codec = *stream.codecpar;
    const AVRational aspect = stream.sample_aspect_ratio.num ? stream.sample_aspect_ratio : codec.sample_aspect_ratio;
    return {codec.width, codec.height, aspect.num, aspect.den, stream.r_frame_rate.num, stream.r_frame_rate.den};
}

ClipAudioInfo ReadAudioInfo(const AVStream& stream) {
    constexpr int kLanguageLength = 4;
    const AVDictionaryEntry* language = av_dict_get(stream.metadata, "language", nullptr, 0);
    return {stream.codecpar->ch_layout.nb_channels, stream.codecpar->sample_rate,
            language ? QString::fromLatin1(language->value).left(kLanguageLength) : QString()};
}

MediaInfo ReadMediaInfo(const AVFormatContext& container) {
    MediaInfo info;
    if (container.duration > 0)
        info.duration = std::max<RefTime>(av_rescale(container.duration, kRefTimePerSecond, AV_TIME_BASE), 0);
    for (const AVStream* stream : std::span(container.streams, container.nb_streams)) {
        if (!info.hasVideo && IsMovingPicture(container, *stream)) {
            info.hasVideo = true;
            info.video = ReadVideoInfo(*stream);
        } else if (stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO && info.audio.size() < kMaxAudioStreams) {
            info.audio.push_back(ReadAudioInfo(*stream));
        }
    }
    return info;
}
