#include "media/source/MediaInfo.h"

#include "media/core/Ffmpeg.h"
#include "media/core/MediaLog.h"
#include "media/source/MediaDeadline.h"
#include "platform/system/Priority.h"

#include <QFileInfo>
#include <algorithm>
#include <deque>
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

// A file as it lies on disk: written anew or changed, it differs in one of these.
struct FileIdentity {
    dev_t device = 0;
    ino_t node = 0;
    off_t size = 0;
    int64_t changed = 0; // ns; the time of the last change of the file or its entry, which no tool sets back

    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> IdentityOf(const QByteArray& path) {
    struct stat status {};
    if (stat(path.constData(), &status) != 0)
        return std::nullopt;
    constexpr int64_t kNsPerSecond = 1'000'000'000;
    return FileIdentity{status.st_dev, status.st_ino, status.st_size,
                        int64_t{status.st_ctim.tv_sec} * kNsPerSecond + status.st_ctim.tv_nsec};
}

// MXF gives its pictures one edit rate, which FFmpeg takes as their time base and rate, and no average rate. To measure
// one, FFmpeg's look at the streams reads on for twenty pictures or 5 MB, and decodes the first seven pictures of H.264
// to learn how many it reorders: for 10-bit intra at 100 Mb/s, 0.4 to 0.7 s of a core at every open. Before the look
// nothing tells an intra stream from a long-GOP one, which needs those pictures, so the files that a whole look found
// to hold pictures of an intra profile alone, at their edit rate on average, are remembered with what the look's
// decoding found of their pictures (their format, visible size, aspect, chroma sites, bits), and looked at again
// without the measure and without decoding: their average rate is then the edit rate. For any thread.
class CIntraMxfFiles {
public:
    // What the whole look found of each moving picture stream, by the stream's index; null for the other streams.
    using Pictures = std::vector<std::shared_ptr<const AVCodecParameters>>;

    std::optional<Pictures> Find(const FileIdentity& file) const {
        const std::lock_guard lock(m_mutex);
        const auto found = std::ranges::find(m_files, file, &File::identity);
        return found == m_files.end() ? std::nullopt : std::optional(found->pictures);
    }

    void Add(const FileIdentity& file, Pictures pictures) {
        const std::lock_guard lock(m_mutex);
        std::erase_if(m_files, [&](const File& each) { return each.identity == file; });
        m_files.push_back({file, std::move(pictures)});
        if (m_files.size() > kMostFiles)
            m_files.pop_front();
    }

    void Remove(const FileIdentity& file) {
        const std::lock_guard lock(m_mutex);
        std::erase_if(m_files, [&](const File& each) { return each.identity == file; });
    }

private:
    struct File {
        FileIdentity identity;
        Pictures pictures;
    };

    // Each holds a few hundred bytes; a station's day of clips fits.
    static constexpr size_t kMostFiles = 1024;

    mutable std::mutex m_mutex;
    std::deque<File> m_files;
};

CIntraMxfFiles& GetIntraMxfFiles() {
    static CIntraMxfFiles files;
    return files;
}

bool IsMxf(const AVFormatContext& container) {
    return av_match_name(container.iformat->name, "mxf");
}

// MXF whose every moving picture is H.264 of an intra profile (whose pictures are never reordered), coming at its edit
// rate on average.
bool HasIntraH264AtItsEditRate(const AVFormatContext& container) {
    bool hasPictures = false;
    for (const AVStream* stream : std::span(container.streams, container.nb_streams)) {
        if (!IsMovingPicture(container, *stream))
            continue;
        const AVCodecParameters& codec = *stream->codecpar;
        const bool isIntra = codec.codec_id == AV_CODEC_ID_H264 && codec.profile != FF_PROFILE_UNKNOWN &&
                             (codec.profile & FF_PROFILE_H264_INTRA);
        if (!isIntra || stream->r_frame_rate.num <= 0 || av_cmp_q(stream->avg_frame_rate, stream->r_frame_rate) != 0)
            return false;
        hasPictures = true;
    }
    return IsMxf(container) && hasPictures;
}

// What the look at the streams found of the container's moving pictures.
CIntraMxfFiles::Pictures PicturesOf(const AVFormatContext& container) {
    CIntraMxfFiles::Pictures pictures(container.nb_streams);
    for (unsigned index = 0; index < container.nb_streams; ++index) {
        if (!IsMovingPicture(container, *container.streams[index]))
            continue;
        FfmpegPtr<AVCodecParameters> copy(avcodec_parameters_alloc());
        if (!copy || avcodec_parameters_copy(copy.get(), container.streams[index]->codecpar) < 0)
            return {};
        pictures[index] = std::move(copy);
    }
    return pictures;
}

// Whether the container's streams are those that were remembered: as many, and the moving pictures where they were, of
// the same codec.
bool HasStreamsOf(const AVFormatContext& container, const CIntraMxfFiles::Pictures& pictures) {
    if (pictures.size() != container.nb_streams)
        return false;
    for (unsigned index = 0; index < container.nb_streams; ++index) {
        const AVCodecParameters& found = *container.streams[index]->codecpar;
        const AVCodecParameters* remembered = pictures[index].get();
        if (IsMovingPicture(container, *container.streams[index]) != (remembered != nullptr))
            return false;
        if (remembered && found.codec_id != remembered->codec_id)
            return false;
    }
    return true;
}

// FFmpeg's look at the streams. Given what a whole look found of a file's pictures, it neither measures their average
// rate nor decodes them: each moving picture stream starts from what was found, and its decoder in the look skips every
// picture.
int FindStreams(AVFormatContext& container, const CIntraMxfFiles::Pictures* remembered) {
    if (!remembered)
        return avformat_find_stream_info(&container, nullptr);
    container.fps_probe_size = 0;
    std::vector<AVDictionary*> options(container.nb_streams, nullptr);
    for (unsigned index = 0; index < container.nb_streams; ++index) {
        if (const AVCodecParameters* pictures = (*remembered)[index].get()) {
            if (avcodec_parameters_copy(container.streams[index]->codecpar, pictures) < 0)
                return AVERROR(ENOMEM);
            av_dict_set(&options[index], "skip_frame", "all", 0);
        }
    }
    const int found = avformat_find_stream_info(&container, options.data());
    for (AVDictionary*& each : options)
        av_dict_free(&each);
    if (found < 0)
        return found;
    for (AVStream* stream : std::span(container.streams, container.nb_streams)) {
        if (IsMovingPicture(container, *stream) && !stream->avg_frame_rate.num)
            stream->avg_frame_rate = stream->r_frame_rate;
    }
    return found;
}

AVFormatContext* OpenWithDeadline(const QByteArray& path, MediaOpenFailure& failure) {
    const CMediaDeadline deadline(kClipOpenDeadline - kOpenerGrace);
    const std::optional<FileIdentity> identity = IdentityOf(path);
    const std::optional<CIntraMxfFiles::Pictures> remembered =
        identity ? GetIntraMxfFiles().Find(*identity) : std::nullopt;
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
    const int result = avformat_open_input(&container, ("file:" + path).constData(), nullptr, &options);
    av_dict_free(&options);
    const bool atEditRate = result >= 0 && remembered && IsMxf(*container) && HasStreamsOf(*container, *remembered);
    failure = {result >= 0 ? FindStreams(*container, atEditRate ? &*remembered : nullptr) : result, result >= 0};
    const bool isIntraMxf = failure.error >= 0 && HasIntraH264AtItsEditRate(*container);
    if (identity && isIntraMxf && !atEditRate)
        GetIntraMxfFiles().Add(*identity, PicturesOf(*container));
    else if (identity && remembered && !atEditRate && failure.error >= 0)
        GetIntraMxfFiles().Remove(*identity);
    if (atEditRate && !isIntraMxf && failure.error >= 0) {
        // Not what it was when it was looked at in whole, whatever its identity says: looked at in whole again.
        GetIntraMxfFiles().Remove(*identity);
        avformat_close_input(&container);
        return OpenWithDeadline(path, failure);
    }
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
                opened.first = OpenWithDeadline(file.toUtf8(), opened.second);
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
