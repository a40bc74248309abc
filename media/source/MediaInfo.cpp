#include "media/source/MediaInfo.h"

#include "media/core/Ffmpeg.h"
#include "media/core/MediaLog.h"
#include "media/source/MediaDeadline.h"
#include "platform/system/Priority.h"

#include <QFileInfo>
#include <mutex>
#include <span>
#include <sys/stat.h>

namespace {

// The containers that a clip may come in. Stream playlists, concat lists, image sequences and the formats of the
// network are left out: they open further files or streams, which a clip must never reach.
constexpr char kClipFormats[] = "mov,mxf,mpegts,mpeg,mpegvideo,avi,matroska,flv,asf,swf,dv,gxf,lxf,nut,m4v,h264,"
                                "hevc,mjpeg,yuv4mpegpipe,mp3,wav,w64,aiff,caf,aac,ac3,eac3,flac,ogg";
// How much sooner than the caller's deadline the opening thread gives up by itself, where an interrupt reaches it.
constexpr std::chrono::milliseconds kOpenerGrace{250};

using IoOpen = int (*)(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**);

IoOpen GetDefaultIoOpen() {
    static const IoOpen open = [] {
        AVFormatContext* context = avformat_alloc_context();
        const IoOpen result = context ? context->io_open : nullptr;
        avformat_free_context(context);
        return result;
    }();
    return open;
}

// Every file that a container opens, its own included, is read only and must be a regular file: a pipe or a device
// could keep the open waiting for ever, and a clip has no business with either.
int OpenRegularFile(AVFormatContext* context, AVIOContext** io, const char* url, int flags, AVDictionary** options) {
    const char* path = url;
    av_strstart(url, "file:", &path);
    struct stat status {};
    if ((flags & AVIO_FLAG_WRITE) || stat(path, &status) != 0 || !S_ISREG(status.st_mode) || !GetDefaultIoOpen())
        return AVERROR(EACCES);
    return GetDefaultIoOpen()(context, io, url, flags, options);
}

AVFormatContext* OpenWithDeadline(const QByteArray& url, MediaOpenFailure& failure) {
    const CMediaDeadline deadline(kClipOpenDeadline - kOpenerGrace);
    AVFormatContext* container = avformat_alloc_context();
    if (!container) {
        failure = {AVERROR(ENOMEM)};
        return nullptr;
    }
    container->interrupt_callback = GetMediaInterrupt();
    container->io_open = OpenRegularFile;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", kClipFormats, 0);
    // Frees the context when it fails.
    const int result = avformat_open_input(&container, url.constData(), nullptr, &options);
    av_dict_free(&options);
    failure = {result >= 0 ? avformat_find_stream_info(container, nullptr) : result, result >= 0};
    if (failure.error >= 0 && deadline.HasPassed())
        failure.error = AVERROR_EXIT;
    if (failure.error < 0)
        avformat_close_input(&container);
    return container;
}

} // namespace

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

    // A file on a share that hangs can keep even the system's look at it waiting, where no interrupt reaches.
    using Opened = std::pair<AVFormatContext*, MediaOpenFailure>;
    const std::optional<Opened> opened = CallWithin<Opened>(
        kClipOpenDeadline,
        [file = QString(path).replace('\\', '/')] {
            SetCurrentThreadName("Clip opener");
            if (const std::chrono::milliseconds delay = GetInjectedOpenDelay(file); delay.count() > 0)
                std::this_thread::sleep_for(delay);
            Opened opened;
            if (QFileInfo(file).isFile())
                opened.first = OpenWithDeadline(("file:" + file).toUtf8(), opened.second);
            else
                opened.second = {AVERROR(ENOENT)};
            return opened;
        },
        [](Opened& late) { avformat_close_input(&late.first); });
    if (!opened) {
        LogSource(kSourceLogError, "Gave up opening " + path + " after " + QString::number(kClipOpenDeadline.count()) +
                                       " ms");
        failure = {AVERROR_EXIT};
        return nullptr;
    }
    failure = opened->second;
    return opened->first;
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
