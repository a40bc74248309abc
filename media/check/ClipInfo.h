#pragma once

#include "media/source/MediaInfo.h"
#include "platform/system/File.h"

class CXmlNode;

// A time in 100 ns that the file may not give.
using MaybeTime = std::optional<RefTime>;

// The values are FFmpeg's.
enum class StreamType { Unknown = -1, Video, Audio, Data, Subtitle, Attachment };

// "Video", "Audio", "Data", "Subt", "Atach" or "Unk".
QString MediaKindShortName(StreamType type);

// The facts about one stream of a container.
struct CClipStreamInfo {
    StreamType type = StreamType::Unknown;
    QString codecName;
    MaybeTime headerStart;
    MaybeTime headerDuration;
    // These three are measured by the analysis.
    int64_t byteCount = 0;
    MaybeTime decodedStart;
    MaybeTime decodedEnd;
    ClipVideoInfo video;
    ClipAudioInfo audio;

    MaybeTime GetDecodedDuration() const;
    void SaveXml(CXmlNode& element) const;
};

// The facts about one media file. A plain value.
struct CClipInfo {
    FileInfo file;
    MaybeTime start;
    MaybeTime duration;
    // The header's duration, unless decoding found another.
    MaybeTime qcDuration;
    // SHA-256 in upper-case digits, and a key derived from it. Empty and 0 until the whole file has been read.
    QString digest;
    uint64_t key = 0;
    // In the container's order.
    std::vector<CClipStreamInfo> streams;

    // Adds the children "File" and "Media".
    void SaveXml(CXmlNode& element) const;
};
