#include "media/check/ClipInfo.h"

#include "common/foundation/Format.h"
#include "common/foundation/NumberText.h"
#include "common/foundation/XmlNode.h"

namespace {

double ToSeconds(RefTime time) {
    return double(time) / kRefTimePerSecond;
}

QString FormatSeconds(MaybeTime time) {
    return time ? FormatDoubleInvariant(ToSeconds(*time), 0, 7) : "NA";
}

QString FormatVideo(const ClipVideoInfo& video) {
    return Format("%d,%d,%d,%d,%d,%d", video.width, video.height, video.rateNumerator, video.rateDenominator,
                  video.aspectNumerator, video.aspectDenominator);
}

QString FormatAudio(const ClipAudioInfo& audio) {
    return Format("%d,%d", audio.channels, audio.sampleRate) + (audio.language.isEmpty() ? "" : ',' + audio.language);
}

} // namespace

QString MediaKindShortName(StreamType type) {
    constexpr std::array kNames = {"Video", "Audio", "Data", "Subt", "Atach"};
    return size_t(type) < kNames.size() ? kNames[size_t(type)] : "Unk";
}

MaybeTime CClipStreamInfo::GetDecodedDuration() const {
    return decodedStart && decodedEnd ? MaybeTime(*decodedEnd - *decodedStart) : std::nullopt;
}

void CClipStreamInfo::SaveXml(CXmlNode& element) const {
    element.SetAttribute("Stt", FormatSeconds(headerStart));
    element.SetAttribute("Dur", FormatSeconds(headerDuration));
    if (decodedStart != headerStart)
        element.SetAttribute("QCStt", FormatSeconds(decodedStart));
    if (GetDecodedDuration() != headerDuration)
        element.SetAttribute("QCDur", FormatSeconds(GetDecodedDuration()));
    if (type != StreamType::Video && type != StreamType::Audio)
        return;
    element.SetAttribute("Format", type == StreamType::Video ? FormatVideo(video) : FormatAudio(audio));
    if (!codecName.isEmpty())
        element.SetAttribute("Codec", codecName);
    if (headerDuration > 0)
        element.SetAttributeDouble("KbRate", double(byteCount) * 0.008 / ToSeconds(*headerDuration));
}

void CClipInfo::SaveXml(CXmlNode& element) const {
    CXmlNode& fileElement = *element.AddChild("File");
    fileElement.SetAttributeInt64("Size", file.size);
    fileElement.SetAttributeHex64("CRE", file.creationTime);
    fileElement.SetAttributeHex64("MOD", file.lastWriteTime);
    fileElement.SetAttributeHex("ATR", file.attributes);
    if (!digest.isEmpty())
        fileElement.SetAttribute("Hash256", digest);
    if (key != 0)
        fileElement.SetAttributeHex64("FKey", key);

    CXmlNode& media = *element.AddChild("Media");
    media.SetAttributeInt64("Dur", duration.value_or(kNoTime));
    if (qcDuration != duration)
        media.SetAttributeInt64("QCDur", qcDuration.value_or(kNoTime));
    media.SetAttributeInt("Streams", int(streams.size()));
    for (const CClipStreamInfo& stream : streams)
        stream.SaveXml(*media.AddChild(MediaKindShortName(stream.type)));
}
