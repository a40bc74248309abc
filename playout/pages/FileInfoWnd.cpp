#include "playout/pages/FileInfoWnd.h"

#include "common/foundation/Format.h"
#include "common/foundation/NumberText.h"
#include "common/foundation/TimeText.h"
#include "common/kit/ControlHelpers.h"
#include "common/kit/MkStatic.h"
#include "media/core/Ffmpeg.h"
#include "media/source/MediaInfo.h"
#include "playout/model/ClipItem.h"

namespace {

constexpr int kReadDelayMs = 300;
constexpr int kWidest = 1920;
constexpr ColorRef kLineColor = 0xC8C8C8;
constexpr ColorRef kLabelColor = 0x000000;
constexpr ColorRef kValueColor = 0xB0B0B0;

struct FieldDef {
    int id;
    const char* label;
    int x;
    int y;
};

constexpr FieldDef kFields[] = {
    {CFileInfoWnd::kVideoFormat, "Format", 10, 46}, {CFileInfoWnd::kVideoTimes, "Times", 10, 62},
    {CFileInfoWnd::kFrameRate, "Frame rate", 10, 78}, {CFileInfoWnd::kResolution, "Resolution", 10, 94},
    {CFileInfoWnd::kAudioFormat, "Format", 290, 46}, {CFileInfoWnd::kAudioTimes, "Times", 290, 62},
    {CFileInfoWnd::kChannels, "Channel(s)", 290, 78},
};
constexpr int kLabelWidth = 60;
constexpr int kValueWidth = 200;
constexpr int kRowHeight = 16;

QString DescribeTimes(const AVStream& stream) {
    const auto ms = [&stream](int64_t stamp) {
        return stamp == AV_NOPTS_VALUE ? 0 : PtsToMs(stamp, stream.time_base.num, stream.time_base.den);
    };
    return Format("Start: %s  Len:%s", HmsCsText(ms(stream.start_time)), HmsCsText(ms(stream.duration)));
}

// Upper case; empty when there is no decoder.
QString DecoderName(const AVStream& stream) {
    const AVCodec* const decoder = avcodec_find_decoder(stream.codecpar->codec_id);
    return decoder ? QString(decoder->name).toUpper() : QString();
}

} // namespace

ClipFileInfo ReadClipFileInfo(const QString& path) {
    ClipFileInfo info;
    const FfmpegPtr<AVFormatContext> container(OpenMediaContainer(path));
    if (!container)
        return info;
    bool haveVideo = false;
    bool haveAudio = false;
    for (const AVStream* stream : std::span(container->streams, container->nb_streams)) {
        const AVCodecParameters& codec = *stream->codecpar;
        const QString format = DecoderName(*stream);
        if (format.isEmpty())
            continue;
        if (codec.codec_type == AVMEDIA_TYPE_VIDEO && !haveVideo && IsMovingPicture(*container, *stream)) {
            haveVideo = true;
            info.videoFormat = format;
            info.videoTimes = DescribeTimes(*stream);
            if (stream->r_frame_rate.den != 0)
                info.frameRate = Format("%.2f", av_q2d(stream->r_frame_rate));
            const char* const pixels = av_get_pix_fmt_name(static_cast<AVPixelFormat>(codec.format));
            info.resolution = Format("%s x %s %s ", FormatIntGrouped(codec.width), FormatIntGrouped(codec.height),
                                     QString(pixels ? pixels : "")) +
                              Format("Aspect: %d/%d", codec.sample_aspect_ratio.num, codec.sample_aspect_ratio.den);
        } else if (codec.codec_type == AVMEDIA_TYPE_AUDIO && !haveAudio) {
            haveAudio = true;
            info.audioFormat = format;
            info.audioTimes = DescribeTimes(*stream);
            const char* const samples = av_get_sample_fmt_name(static_cast<AVSampleFormat>(codec.format));
            info.channels = Format("%d ", codec.ch_layout.nb_channels) + QString(samples ? samples : "");
        }
    }
    return info;
}

CFileInfoWnd::CFileInfoWnd() {
    m_style = Style::Child;
}

void CFileInfoWnd::OnInitDialog() {
    CMkStatic* const header = CreateMkStatic("-", Style::VisibleChild, 20, 3, kWidest, kRowHeight, this, kHeader);
    SetMkStaticColor(header, LabelColor::Text, kLabelColor);
    CMkStatic* const line = CreateMkStatic({}, Style::VisibleChild, 0, 20, kWidest, 1, this);
    SetMkStaticGradient(line, kLineColor, kLineColor, 0);
    CreateMkStatic("=Video=", Style::VisibleChild | StaticStyle::Center, 10, 25, 130, kRowHeight, this);
    CreateMkStatic("=Audio=", Style::VisibleChild | StaticStyle::Center, 290, 25, 130, kRowHeight, this);
    for (const FieldDef& field : kFields) {
        CMkStatic* const label =
            CreateMkStatic(field.label, Style::VisibleChild, field.x, field.y, kLabelWidth, kRowHeight, this);
        SetMkStaticColor(label, LabelColor::Text, kLabelColor);
        CMkStatic* const value = CreateMkStatic({}, Style::VisibleChild, field.x + kLabelWidth, field.y, kValueWidth,
                                                kRowHeight, this, field.id);
        SetMkStaticColor(value, LabelColor::Text, kValueColor);
    }
    for (CWnd* child : GetChildren())
        SetMkStaticGradient(child, m_backColor, m_backColor, 0);
    SetMkStaticGradient(line, kLineColor, kLineColor, 0);
    Refresh();
}

void CFileInfoWnd::SetClip(const CClipItem* clip) {
    const QString path = clip ? clip->GetFileName() : QString();
    if (path == m_path && IsWindow())
        return;
    m_path = path;
    Refresh();
}

void CFileInfoWnd::Refresh() {
    if (!IsWindow())
        return;
    if (m_path.isEmpty()) {
        KillTimer(kReadTimer);
        SetDlgItemText(kHeader, "NA");
        ShowInfo({});
        return;
    }
    SetTimer(kReadTimer, kReadDelayMs);
}

void CFileInfoWnd::OnTimer(int id) {
    if (id == kReadTimer)
        ReadNow();
}

void CFileInfoWnd::ReadNow() {
    KillTimer(kReadTimer);
    if (!IsWindow() || m_path.isEmpty())
        return;
    SetDlgItemText(kHeader, m_path);
    ShowInfo({});
    ShowInfo(ReadClipFileInfo(m_path));
}

void CFileInfoWnd::ShowInfo(const ClipFileInfo& info) {
    SetDlgItemText(kVideoFormat, info.videoFormat);
    SetDlgItemText(kVideoTimes, info.videoTimes);
    SetDlgItemText(kFrameRate, info.frameRate);
    SetDlgItemText(kResolution, info.resolution);
    SetDlgItemText(kAudioFormat, info.audioFormat);
    SetDlgItemText(kAudioTimes, info.audioTimes);
    SetDlgItemText(kChannels, info.channels);
}

void CFileInfoWnd::OnDestroy() {
    KillTimer(kReadTimer);
    CWDlgClass::OnDestroy();
}
