#include "playout/model/ClipMedia.h"

#include "common/foundation/Format.h"
#include "common/foundation/NumberText.h"
#include "common/foundation/XmlNode.h"
#include "media/core/MediaFileType.h"
#include "platform/system/File.h"
#include "playout/model/NamedField.h"

namespace {

constexpr int kMaxLanguageLength = 4;

} // namespace

bool ClipMedia::Probe(const QString& path) {
    if (GetMediaFileType(path) == MediaFileType::None) {
        validity = kNotMedia;
        return false;
    }
    const auto file = GetFileInfo(path);
    if (file)
        fileSize = file->size;
    const auto info = file ? ProbeMediaFile(path) : std::nullopt;
    if (!info) {
        validity = kMissing;
        return false;
    }
    duration = std::clamp<int64_t>(info->duration / kRefTimePerMs, 0, kMaxItemTime);
    video = info->video;
    audio = info->audio;
    const bool hasStreams = info->hasVideo || !audio.empty();
    validity = hasStreams && duration > 0 ? kPlayable : kNoStreams;
    return hasStreams;
}

void ClipMedia::ReadStreamsXml(const CXmlNode& element) {
    video = {.aspectNumerator = video.aspectNumerator, .aspectDenominator = video.aspectDenominator};
    const QStringList numbers = element.GetAttribute("Vi").split(',', Qt::SkipEmptyParts);
    const std::array fields{&video.width,           &video.height,          &video.rateNumerator,
                            &video.rateDenominator, &video.aspectNumerator, &video.aspectDenominator};
    for (qsizetype index = 0; index < std::min(numbers.size(), qsizetype(fields.size())); ++index)
        *fields[index] = ParseInt(numbers[index]);

    audio.clear();
    for (const QString& entry : element.GetAttribute("Ai").split('|', Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(',');
        const ClipAudioInfo stream{.channels = ParseInt(parts.value(1)),
                                   .sampleRate = ParseInt(parts.value(0)),
                                   .language = parts.value(2).left(kMaxLanguageLength)};
        if (stream.channels <= 0 || stream.sampleRate <= 0 || audio.size() == kMaxAudioStreams)
            break;
        audio.push_back(stream);
    }
}

void ClipMedia::WriteStreamsXml(CXmlNode& element) const {
    if (video.width != 0) {
        element.SetAttribute("Vi", Format("%d,%d,%d,%d,%d,%d", video.width, video.height, video.rateNumerator,
                                          video.rateDenominator, video.aspectNumerator, video.aspectDenominator));
    }
    QStringList entries;
    for (const ClipAudioInfo& stream : audio) {
        entries.append(Format("%d,%d", stream.sampleRate, stream.channels));
        if (!stream.language.isEmpty())
            entries.back() += ',' + stream.language;
    }
    if (!entries.isEmpty())
        element.SetAttribute("Ai", entries.join('|'));
}
