#pragma once

#include "common/tree/NameValueList.h"
#include "media/core/VideoStandard.h"
#include "media/record/RecordFormat.h"

#include <QDateTime>

// Throughout, bit rates are in bit/s, and 0 means the default.

struct RecordAudio {
    bool on = true;
    AVCodecID codec = AV_CODEC_ID_AAC;
    // 0 for the program's.
    int sampleRate = 0;
    // The program's first so many; 0 for two.
    int channels = 0;
    int64_t bitRate = 0;

    bool operator==(const RecordAudio&) const = default;
};

enum class RateControl { Variable = 0, Constant = 1 };

struct RecordVideo {
    static constexpr int kSourceFormat = 0;
    static constexpr int kCustomFormat = -1;

    // One of the two above, or a video standard's id plus one.
    int format = kSourceFormat;
    // These four count for kCustomFormat only.
    int width = 1280;
    int height = 720;
    Ratio rate = {25, 1};
    FieldMode fieldMode = FieldMode::Progressive;

    AVCodecID codec = AV_CODEC_ID_H264;
    int64_t bitRate = 0;
    RateControl rateControl = RateControl::Variable;
    // The limits of a variable rate, and the time over which the rate is kept.
    int64_t minBitRate = 0;
    int64_t maxBitRate = 0;
    int controlMs = 0;
    // FFmpeg's options of the encoder.
    CNameValueList codecOptions;

    bool operator==(const RecordVideo&) const = default;
};

enum RecordNameFlag : unsigned { kRecordNameTime = 0x1, kRecordNameInfo = 0x2 };

// The names in RecordProfiles::options that are not FFmpeg's. The mux rate is in bit/s, or a share of what the streams
// need, such as "120%"; the other two are PIDs.
constexpr char kMuxRateOption[] = "mpegts.muxrate";
constexpr char kVideoIdOption[] = "video.id";
constexpr char kAudioIdOption[] = "audio.id";

// Everything that says how one recording or stream is made: one video and at most one audio stream.
struct RecordProfiles {
    // For GetRecordFormat.
    int formatIndex = 0;
    RecordVideo video;
    RecordAudio audio;
    // Those above, and FFmpeg's options of the container.
    CNameValueList options;

    // Empty for the program's folder.
    QString folder;
    QString fileName = "Record";
    unsigned nameFlags = kRecordNameTime;
    // 0 for no limit.
    RefTime splitDuration = 0;

    QString udpAddress = "127.0.0.1";
    int udpPort = 1234;
    // FFmpeg's options of the protocol.
    CNameValueList udpOptions;

    // The first format for an index that is none.
    const RecordFormat& GetFormat() const;
    // Replaces the codecs that the new format does not allow, and drops the options of another container.
    void SetFormat(int index);
    // The picture that is recorded from a program of that standard: its size, rate and field order.
    VideoStandard GetPicture(const VideoStandard& source) const;
    // Without the folder. `part` tells files apart that would have the same name; 0 adds nothing.
    QString GetFileName(const VideoStandard& source, const QDateTime& time, int part = 0) const;

    // As the element's attributes and children. What it lacks is read as the default.
    void WriteXml(CXmlNode& element) const;
    void ReadXml(const CXmlNode& element);

    bool operator==(const RecordProfiles&) const = default;
};
