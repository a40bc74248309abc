#include "media/record/RecordProfiles.h"

#include "common/foundation/Format.h"
#include "common/foundation/NumberText.h"
#include "common/foundation/XmlNode.h"
#include "media/core/Ffmpeg.h"
#include "platform/system/Path.h"

#include <algorithm>

namespace {

// Calls `visit` with the name and the member of everything that is stored.
template <class Profile, class Visitor>
void ForEachSetting(Profile& profile, Visitor visit) {
    visit("Format", profile.formatIndex);
    visit("Folder", profile.folder);
    visit("File", profile.fileName);
    visit("NameFlags", profile.nameFlags);
    visit("Split", profile.splitDuration);
    visit("Address", profile.udpAddress);
    visit("Port", profile.udpPort);
    visit("Video.Format", profile.video.format);
    visit("Video.Width", profile.video.width);
    visit("Video.Height", profile.video.height);
    visit("Video.RateNum", profile.video.rate.numerator);
    visit("Video.RateDen", profile.video.rate.denominator);
    visit("Video.Fields", profile.video.fieldMode);
    visit("Video.Codec", profile.video.codec);
    visit("Video.BitRate", profile.video.bitRate);
    visit("Video.RateControl", profile.video.rateControl);
    visit("Video.MinBitRate", profile.video.minBitRate);
    visit("Video.MaxBitRate", profile.video.maxBitRate);
    visit("Video.ControlMs", profile.video.controlMs);
    visit("Audio.On", profile.audio.on);
    visit("Audio.Codec", profile.audio.codec);
    visit("Audio.SampleRate", profile.audio.sampleRate);
    visit("Audio.Channels", profile.audio.channels);
    visit("Audio.BitRate", profile.audio.bitRate);
    visit("Options", profile.options);
    visit("CodecOptions", profile.video.codecOptions);
    visit("UdpOptions", profile.udpOptions);
}

struct SettingWriter {
    CXmlNode& element;

    void operator()(const char* name, const QString& text) { element.SetAttribute(name, text); }
    void operator()(const char* name, const CNameValueList& list) { list.WriteXml(*element.AddChild(name)); }
    // By name, since FFmpeg's numbers change between its versions.
    void operator()(const char* name, AVCodecID codec) { element.SetAttribute(name, avcodec_get_name(codec)); }
    void operator()(const char* name, auto number) { element.SetAttributeInt64(name, static_cast<int64_t>(number)); }
};

struct SettingReader {
    const CXmlNode& element;

    void operator()(const char* name, QString& text) { text = element.GetAttribute(name, text); }

    void operator()(const char* name, CNameValueList& list) {
        if (const CXmlNode* child = element.FindChild(name))
            list.ReadXml(*child);
    }

    void operator()(const char* name, AVCodecID& codec) {
        if (const auto* descriptor = avcodec_descriptor_get_by_name(element.GetAttribute(name).toUtf8().constData()))
            codec = descriptor->id;
    }

    template <class Number>
    void operator()(const char* name, Number& number) {
        number = static_cast<Number>(element.GetAttributeInt64(name, static_cast<int64_t>(number)));
    }
};

} // namespace

const RecordFormat& RecordProfiles::GetFormat() const {
    return *GetRecordFormat(GetRecordFormat(formatIndex) ? formatIndex : 0);
}

void RecordProfiles::SetFormat(int index) {
    const QByteArray oldMuxer = GetFormat().muxer;
    formatIndex = GetRecordFormat(index) ? index : 0;
    const RecordFormat& format = GetFormat();
    if (oldMuxer != format.muxer)
        options.RemoveAll();
    if (std::ranges::count(format.videoCodecs, video.codec) == 0) {
        video = {video.format, video.width, video.height, video.rate, video.fieldMode, format.videoCodecs.front()};
    }
    if (std::ranges::count(format.audioCodecs, audio.codec) == 0)
        audio = {audio.on, format.audioCodecs.front()};
}

VideoStandard RecordProfiles::GetPicture(const VideoStandard& source) const {
    if (video.format == RecordVideo::kCustomFormat)
        return {.width = video.width, .height = video.height, .rate = {video.rate}, .fieldMode = video.fieldMode};
    const VideoStandard* standard = video.format > 0 ? GetVideoStandard(video.format - 1) : nullptr;
    return standard ? *standard : source;
}

QString RecordProfiles::GetFileName(const VideoStandard& source, const QDateTime& time, int part) const {
    QStringList pieces = {fileName.isEmpty() ? RecordProfiles().fileName : fileName};
    if (nameFlags & kRecordNameTime)
        pieces << time.toString("yyyy-MM-dd_hh-mm-ss");
    if (nameFlags & kRecordNameInfo) {
        const VideoStandard picture = GetPicture(source);
        pieces << Format("%dx%d%s%s", picture.width, picture.height, IsInterlaced(picture.fieldMode) ? "i" : "p",
                         FormatDoubleInvariant(picture.rate.IsValid() ? picture.rate.ToDouble() : 0, 0, 2));
    }
    if (part > 0)
        pieces << Format("%03d", part);
    return SanitizeFileName(pieces.join(u'_')) + GetFormat().extension;
}

void RecordProfiles::WriteXml(CXmlNode& element) const {
    ForEachSetting(*this, SettingWriter{element});
}

void RecordProfiles::ReadXml(const CXmlNode& element) {
    *this = {};
    ForEachSetting(*this, SettingReader{element});
    SetFormat(formatIndex);
}
