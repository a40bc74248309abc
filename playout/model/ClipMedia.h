#pragma once

#include "media/source/MediaInfo.h"

class CXmlNode;

// What was known about a clip's file when it was last looked at.
struct ClipMedia {
    // Bits of `validity`.
    static constexpr uint32_t kPlayable = 0;
    static constexpr uint32_t kMissing = 1; // or not openable
    static constexpr uint32_t kNotMedia = 2;
    static constexpr uint32_t kNoStreams = 4; // or no duration

    uint32_t validity = kPlayable;
    int64_t fileSize = 0;                                                // bytes; 0 until the file has been probed
    int64_t duration = 0;                                                // milliseconds
    ClipVideoInfo video{.aspectNumerator = -1, .aspectDenominator = -1}; // negative until the file has been probed
    std::vector<ClipAudioInfo> audio;

    bool operator==(const ClipMedia&) const = default;

    // Reads the file's header, on any thread. What a missing or unreadable file cannot tell stays as it was. True
    // when the file opened and has a stream.
    bool Probe(const QString& path);

    // The attributes "Vi" and "Ai" of a clip element.
    void ReadStreamsXml(const CXmlNode& element);
    void WriteStreamsXml(CXmlNode& element) const;
};
