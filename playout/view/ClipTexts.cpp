#include "playout/view/ClipTexts.h"

#include "common/foundation/Format.h"
#include "common/foundation/NumberText.h"
#include "common/foundation/TimeText.h"
#include "media/core/MediaTypes.h"
#include "playout/model/ClipItem.h"

namespace {

struct NamedSize {
    CSize size;
    const char* name;
};

constexpr NamedSize kNamedSizes[] = {{{1920, 1080}, "HD1080"}, {{1280, 720}, "HD720"},  {{3840, 2160}, "UHD"},
                                     {{4096, 2160}, "DCI4K"},  {{2048, 1080}, "DCI2K"}, {{1440, 1080}, "HDV1080"}};

bool AreEqual(Ratio a, Ratio b) {
    return a.IsValid() && int64_t{a.numerator} * b.denominator == int64_t{b.numerator} * a.denominator;
}

// Empty when the rate is not known.
QString FormatRate(const QString& prefix, const ClipVideoInfo& video) {
    if (video.rateDenominator == 0)
        return {};
    return prefix + FormatDoubleMax2OrEmpty(double(video.rateNumerator) / video.rateDenominator);
}

QString FormatAspect(const ClipVideoInfo& video, Ratio narrow, Ratio wide) {
    const Ratio aspect = {video.aspectNumerator, video.aspectDenominator};
    if (AreEqual(aspect, narrow))
        return " 4:3";
    return AreEqual(aspect, wide) ? " 16:9" : "";
}

QString FormatVideoInfo(const ClipVideoInfo& video) {
    if (video.width == 0 || video.height == 0)
        return {};
    return Format("%dx%d", video.width, video.height) + FormatRate("@", video);
}

QString FormatAudioInfo(const CClipItem& clip) {
    const std::vector<ClipAudioInfo>& streams = clip.GetMedia().audio;
    const int choice = clip.GetAudioStream();
    if (choice < 0)
        return Format("ALL (%d)", streams.size());
    if (streams.empty() || choice > std::ssize(streams))
        return {};
    const ClipAudioInfo& stream = streams[size_t(std::max(choice - 1, 0))];
    return stream.sampleRate == kAudioSampleRate ? Format("%dx48K", stream.channels)
                                                 : Format("%dx%d", stream.channels, stream.sampleRate);
}

QString FormatPart(const CClipItem& clip) {
    const int64_t part = clip.GetTrimPart();
    if (clip.GetTrimGroup() <= 0)
        return {};
    if (part == 0)
        return "1B";
    return part > 0 ? Format("%dM", part + 1) : Format("%dE", 1 - part);
}

QString FormatTrim(int64_t trim) {
    return trim > 0 ? FormatHms(trim) : QString();
}

} // namespace

QString GetClipCellText(const CClipItem& clip, ListColumn column) {
    const ClipVideoInfo& video = clip.GetMedia().video;
    switch (column) {
    case ListColumn::TrimIn:
        return FormatTrim(clip.GetTrimIn());
    case ListColumn::TrimOut:
        return FormatTrim(clip.GetTrimOut());
    case ListColumn::Part:
        return FormatPart(clip);
    case ListColumn::VideoStandard:
        return GetKnownFormatName(video).isEmpty() ? FormatVideoInfo(video) : GetKnownFormatName(video);
    case ListColumn::VideoInfo:
        return FormatVideoInfo(video);
    case ListColumn::AudioInfo:
        return FormatAudioInfo(clip);
    default:
        return {};
    }
}

QString GetKnownFormatName(const ClipVideoInfo& video) {
    const CSize size = {video.width, video.height};
    const Ratio rate = {video.rateNumerator, video.rateDenominator};
    if (size == CSize{720, 576})
        return "SD PAL" + (AreEqual(rate, {25, 1}) ? "" : FormatRate(" ", video)) +
               FormatAspect(video, {16, 15}, {64, 45});
    if (AreEqual(rate, {30000, 1001}) && size == CSize{720, 486})
        return "SD NTSC" + FormatAspect(video, {9, 10}, {54, 45});
    if (AreEqual(rate, {30000, 1001}) && size == CSize{720, 480})
        return "DV NTSC";
    const auto named = std::ranges::find(kNamedSizes, size, &NamedSize::size);
    return named != std::end(kNamedSizes) ? named->name + FormatRate(" ", video) : QString();
}
