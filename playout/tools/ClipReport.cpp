#include "playout/tools/ClipReport.h"

#include "common/foundation/Format.h"
#include "common/foundation/NumberText.h"
#include "common/foundation/TimeText.h"
#include "media/core/Ffmpeg.h"
#include "media/source/MediaDeadline.h"
#include "media/source/MediaInfo.h"

namespace {

const char* GetTypeName(AVMediaType type) {
    constexpr const char* kNames[] = {"Unknown", "Video", "Audio", "Data", "Subtitle", "Attachment", "NB"};
    return type >= AVMEDIA_TYPE_UNKNOWN && type <= AVMEDIA_TYPE_NB ? kNames[type - AVMEDIA_TYPE_UNKNOWN] : "Undefined";
}

QString FormatCodecTag(uint32_t tag) {
    QString letters;
    for (int shift = 0; shift < 32; shift += 8) {
        const QChar letter = QChar::fromLatin1(char(tag >> shift));
        letters += letter.isPrint() ? letter : u'.';
    }
    return tag != 0 ? Format("Codec tag:[%s] ", letters) : QString();
}

const char* TryDecoder(AVCodecContext& context) {
    const AVCodec* const decoder = avcodec_find_decoder(context.codec_id);
    if (!decoder)
        return "(Codec not found)";
    return avcodec_open2(&context, decoder, nullptr) < 0 ? "(Could not open codec)" : "(Can decode)";
}

QString DescribeTimes(const AVStream& stream) {
    const auto timeText = [&stream](int64_t stamp) {
        return HmsCsText(stamp != AV_NOPTS_VALUE ? PtsToMs(stamp, stream.time_base.num, stream.time_base.den) : 0);
    };
    QString text = Format("Start:%s  Len:%s", timeText(stream.start_time), timeText(stream.duration));
    if (stream.duration >= 0)
        text += Format(" tbase:%I64d", stream.duration);
    text += Format(" scale:%d/%d\r\n", stream.time_base.num, stream.time_base.den);
    if (const AVRational rate = stream.r_frame_rate; rate.den != 0)
        text += Format("Rate:%.2f scale:%d/%d\r\n", av_q2d(rate), rate.num, rate.den);
    return text;
}

QString DescribeContent(const AVCodecContext& codec) {
    if (codec.codec_type == AVMEDIA_TYPE_VIDEO) {
        return Format("Res: %s x %s %s ", FormatIntGrouped(codec.width), FormatIntGrouped(codec.height),
                      QString(av_get_pix_fmt_name(codec.pix_fmt))) +
               Format("Aspect: %d/%d\r\n", codec.sample_aspect_ratio.num, codec.sample_aspect_ratio.den);
    }
    if (codec.codec_type == AVMEDIA_TYPE_AUDIO) {
        return Format("channels:%d rate:%s %s\r\n", codec.ch_layout.nb_channels, FormatIntGrouped(codec.sample_rate),
                      QString(av_get_sample_fmt_name(av_get_packed_sample_fmt(codec.sample_fmt))));
    }
    return {};
}

// False when the stream's decoder cannot even be prepared.
bool DescribeStream(const AVStream& stream, QString& report) {
    const FfmpegPtr<AVCodecContext> codec(avcodec_alloc_context3(nullptr));
    if (!codec || avcodec_parameters_to_context(codec.get(), stream.codecpar) < 0)
        return false;
    const QString content = DescribeContent(*codec);
    report +=
        Format("Stream %d: %s %s", stream.index + 1, GetTypeName(codec->codec_type), FormatCodecTag(codec->codec_tag));
    report += Format("%s\r\n", TryDecoder(*codec)) + DescribeTimes(stream) + content;
    if (const int entries = avformat_index_get_entries_count(&stream); entries > 0)
        report += Format("Indexes:%d size:%d\r\n", entries, entries * sizeof(AVIndexEntry));
    if (stream.nb_frames != 0)
        report += Format("Frames:%I64d\r\n", stream.nb_frames);
    report += Format("Codec time base:%d/%d\r\n\r\n", codec->time_base.num, codec->time_base.den);
    return true;
}

void ListPackets(AVFormatContext& container, QString& report) {
    const auto stampText = [](int64_t stamp) { return stamp != AV_NOPTS_VALUE ? QString::number(stamp) : "no"; };
    const FfmpegPtr<AVPacket> packet(av_packet_alloc());
    const auto readPacket = [&] {
        const CMediaDeadline deadline(kClipReadDeadline);
        return av_read_frame(&container, packet.get());
    };
    for (; readPacket() >= 0; av_packet_unref(packet.get())) {
        const AVMediaType type = container.streams[packet->stream_index]->codecpar->codec_type;
        const char* const mark = type == AVMEDIA_TYPE_VIDEO ? "V.\t\t\t\t" : type == AVMEDIA_TYPE_AUDIO ? "A. " : "?. ";
        const bool isKey = packet->flags & AV_PKT_FLAG_KEY;
        report += Format("%d.%s%spts: %s dts: %s%s\r\n", packet->stream_index, mark, isKey ? "" : "\t",
                         stampText(packet->pts), stampText(packet->dts), isKey ? " key" : "");
    }
    report += "--- end of file ---\r\n";
}

} // namespace

QString BuildClipReport(const QString& path, ClipReportKind kind) {
    MediaOpenFailure failure;
    const FfmpegPtr<AVFormatContext> container(OpenMediaContainer(path, failure));
    if (!container) {
        return failure.wasOpened ? "Couldn't find stream information\r\n"
                                 : Format("Error %d Couldn't open file %s\r\n", failure.error, path);
    }
    QString report = Format("%d streams:\r\n", container->nb_streams);
    for (const AVStream* stream : std::span(container->streams, container->nb_streams)) {
        if (!DescribeStream(*stream, report))
            return report;
    }
    if (kind == ClipReportKind::Long)
        ListPackets(*container, report);
    return report;
}
