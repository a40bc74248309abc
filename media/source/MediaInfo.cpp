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
#include <tuple>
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

// What a whole look at a file's streams found, by the stream's index.
struct StreamsFound {
    // Of each moving picture stream, what the look's decoding found of its pictures (their format, visible size,
    // aspect, chroma sites, bits, field order and how many it reorders); null for the other streams.
    std::vector<std::shared_ptr<const AVCodecParameters>> pictures;
    // Each stream's rate and average rate.
    std::vector<std::pair<AVRational, AVRational>> rates;
    // MXF of intra H.264 at its edit rate (below).
    bool atEditRate = false;
};

// FFmpeg's look at the streams decodes the first pictures of each moving picture stream to learn what the container
// leaves out, on one thread: for H.264 until seven pictures have come out, to learn how many it reorders, 0.3 s of a
// core for 2160p and 0.1 s for 1080 at every open, and a clip that a station loops is opened at each loop. So each file
// that a whole look found in full is remembered by its identity with what was found, and looked at again with its
// moving picture streams started from it and their decoders skipping every picture. The look still reads the
// container as before: a short look that finds other streams or rates than the whole one is no look at the same file.
// MXF gives its pictures one edit rate, which FFmpeg takes as their time base and rate, and no average rate. To measure
// one, the look reads on for twenty pictures or 5 MB. Before the look nothing tells an intra stream from a long-GOP
// one, whose average can differ, so a file that a whole look found to hold pictures of an intra profile alone, at
// their edit rate on average, is looked at again without the measure, its average rate then the edit rate.
// For any thread.
class CLookedAtFiles {
public:
    std::optional<StreamsFound> Find(const FileIdentity& file) const {
        const std::lock_guard lock(m_mutex);
        const auto found = std::ranges::find(m_files, file, &File::identity);
        return found == m_files.end() ? std::nullopt : std::optional(found->streams);
    }

    void Add(const FileIdentity& file, StreamsFound streams) {
        const std::lock_guard lock(m_mutex);
        std::erase_if(m_files, [&](const File& each) { return each.identity == file; });
        m_files.push_back({file, std::move(streams)});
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
        StreamsFound streams;
    };

    // Each holds a few hundred bytes; a station's day of clips fits.
    static constexpr size_t kMostFiles = 1024;

    mutable std::mutex m_mutex;
    std::deque<File> m_files;
};

CLookedAtFiles& GetLookedAtFiles() {
    static CLookedAtFiles files;
    return files;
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
    return av_match_name(container.iformat->name, "mxf") && hasPictures;
}

// What a whole look found, when it found every moving picture stream's format and size, and there is one: else
// nothing, and a file whose look found less is looked at in whole again, where it may find more.
std::optional<StreamsFound> StreamsFoundIn(const AVFormatContext& container) {
    StreamsFound found{.pictures = std::vector<std::shared_ptr<const AVCodecParameters>>(container.nb_streams),
                       .atEditRate = HasIntraH264AtItsEditRate(container)};
    bool hasPictures = false;
    for (unsigned index = 0; index < container.nb_streams; ++index) {
        const AVStream& stream = *container.streams[index];
        found.rates.emplace_back(stream.r_frame_rate, stream.avg_frame_rate);
        if (!IsMovingPicture(container, stream))
            continue;
        if (stream.codecpar->format < 0 || stream.codecpar->width <= 0 || stream.codecpar->height <= 0)
            return std::nullopt;
        FfmpegPtr<AVCodecParameters> copy(avcodec_parameters_alloc());
        if (!copy || avcodec_parameters_copy(copy.get(), stream.codecpar) < 0)
            return std::nullopt;
        found.pictures[index] = std::move(copy);
        hasPictures = true;
    }
    return hasPictures ? std::optional(std::move(found)) : std::nullopt;
}

// Whether the container's streams are those that were remembered: as many, and the moving pictures where they were, of
// the same codec.
bool HasStreamsOf(const AVFormatContext& container, const StreamsFound& remembered) {
    if (remembered.pictures.size() != container.nb_streams)
        return false;
    for (unsigned index = 0; index < container.nb_streams; ++index) {
        const AVCodecParameters& found = *container.streams[index]->codecpar;
        const AVCodecParameters* pictures = remembered.pictures[index].get();
        if (IsMovingPicture(container, *container.streams[index]) != (pictures != nullptr))
            return false;
        if (pictures && found.codec_id != pictures->codec_id)
            return false;
    }
    return true;
}

bool IsSame(AVRational one, AVRational other) {
    return one.num == other.num && one.den == other.den;
}

auto KindOfPictures(const AVCodecParameters& codec) {
    return std::tie(codec.format, codec.width, codec.height, codec.profile, codec.level, codec.field_order,
                    codec.video_delay);
}

// Whether a short look found what the whole look did: the same rates, and pictures of the same format, size, profile,
// field order and reordering, which the parsing of the stream's headers in the look would have changed.
bool FoundAsBefore(const AVFormatContext& container, const StreamsFound& remembered) {
    if (remembered.atEditRate && !HasIntraH264AtItsEditRate(container))
        return false;
    for (unsigned index = 0; index < container.nb_streams; ++index) {
        const AVStream& stream = *container.streams[index];
        const auto& [rate, average] = remembered.rates[index];
        if (!IsSame(stream.r_frame_rate, rate) || !IsSame(stream.avg_frame_rate, average))
            return false;
        const AVCodecParameters* pictures = remembered.pictures[index].get();
        const AVCodecParameters& found = *stream.codecpar;
        if (pictures && KindOfPictures(found) != KindOfPictures(*pictures))
            return false;
    }
    return true;
}

// FFmpeg's look at the streams. Given what a whole look found, it decodes no picture: each moving picture stream
// starts from what was found, and its decoder in the look skips every picture; MXF of intra H.264 at its edit rate is
// not read on to measure its average rate.
int FindStreams(AVFormatContext& container, const StreamsFound* remembered) {
    if (!remembered)
        return avformat_find_stream_info(&container, nullptr);
    if (remembered->atEditRate)
        container.fps_probe_size = 0;
    std::vector<AVDictionary*> options(container.nb_streams, nullptr);
    for (unsigned index = 0; index < container.nb_streams; ++index) {
        if (const AVCodecParameters* pictures = remembered->pictures[index].get()) {
            if (avcodec_parameters_copy(container.streams[index]->codecpar, pictures) < 0)
                return AVERROR(ENOMEM);
            av_dict_set(&options[index], "skip_frame", "all", 0);
        }
    }
    const int found = avformat_find_stream_info(&container, options.data());
    for (AVDictionary*& each : options)
        av_dict_free(&each);
    if (found < 0 || !remembered->atEditRate)
        return found;
    for (AVStream* stream : std::span(container.streams, container.nb_streams)) {
        if (IsMovingPicture(container, *stream) && !stream->avg_frame_rate.num)
            stream->avg_frame_rate = stream->r_frame_rate;
    }
    return found;
}

// Opens the file and looks at its streams, in short where `remembered` was found of the same file and the container
// has the streams that it had; `inShort` tells which. Null on failure.
AVFormatContext* OpenAndLook(const QByteArray& path, const StreamsFound* remembered, bool& inShort,
                             MediaOpenFailure& failure) {
    inShort = false;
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
    if (result < 0) {
        failure = {result};
        return nullptr;
    }
    inShort = remembered && HasStreamsOf(*container, *remembered);
    failure = {FindStreams(*container, inShort ? remembered : nullptr), true};
    if (failure.error < 0)
        avformat_close_input(&container);
    return container;
}

AVFormatContext* OpenWithDeadline(const QByteArray& path, MediaOpenFailure& failure) {
    const CMediaDeadline deadline(kClipOpenDeadline - kOpenerGrace);
    const std::optional<FileIdentity> identity = IdentityOf(path);
    const std::optional<StreamsFound> remembered = identity ? GetLookedAtFiles().Find(*identity) : std::nullopt;
    bool inShort = false;
    AVFormatContext* container = OpenAndLook(path, remembered ? &*remembered : nullptr, inShort, failure);
    // A short look that fails, but for the deadline, or that finds other streams than the whole one: the file is not
    // what it was when it was looked at in whole, whatever its identity says, and is looked at in whole again.
    if (inShort && (container ? !FoundAsBefore(*container, *remembered) : failure.error != AVERROR_EXIT)) {
        avformat_close_input(&container);
        container = OpenAndLook(path, nullptr, inShort, failure);
    }
    if (identity && !inShort) {
        std::optional<StreamsFound> found = container ? StreamsFoundIn(*container) : std::nullopt;
        if (found)
            GetLookedAtFiles().Add(*identity, std::move(*found));
        else if (remembered)
            GetLookedAtFiles().Remove(*identity);
    }
    if (container && deadline.HasPassed()) {
        failure.error = AVERROR_EXIT;
        avformat_close_input(&container);
    }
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
