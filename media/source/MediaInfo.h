#pragma once

#include "media/core/MediaTypes.h"

#include <QString>
#include <optional>
#include <vector>

struct AVFormatContext;
struct AVStream;

constexpr int kMaxAudioStreams = 32;

struct ClipVideoInfo {
    int width = 0;
    int height = 0;
    int aspectNumerator = 0;
    int aspectDenominator = 0;
    int rateNumerator = 0;
    int rateDenominator = 0;
    int reserved = 0;

    bool operator==(const ClipVideoInfo&) const = default;
};

struct ClipAudioInfo {
    int channels = 0;
    int sampleRate = 0;
    // Up to four 8-bit characters; empty when the stream names no language.
    QString language;

    bool operator==(const ClipAudioInfo&) const = default;
};

// What a file's header says. The probe, the players and the clip check all read it with the functions below, so
// they agree.
struct MediaInfo {
    // 0 when the header has none.
    RefTime duration = 0;
    bool hasVideo = false;
    // Of the first video stream; all 0 without one.
    ClipVideoInfo video;
    // At most kMaxAudioStreams, in the file's order.
    std::vector<ClipAudioInfo> audio;

    bool operator==(const MediaInfo&) const = default;
};

// Reads a file's header; nothing when it cannot be opened. A file without streams is no failure.
std::optional<MediaInfo> ProbeMediaFile(const QString& path);

struct MediaOpenFailure {
    int error = 0;          // FFmpeg's
    bool wasOpened = false; // but its streams were not found
};

// Opens a local file, and nothing but local files, and finds its streams. Null on failure; the caller closes it.
// Only the containers that clips come in are taken, and whatever a container opens besides must be a regular file.
// The caller waits at most kClipOpenDeadline; a clip that takes longer cannot be opened.
AVFormatContext* OpenMediaContainer(const QString& path);
AVFormatContext* OpenMediaContainer(const QString& path, MediaOpenFailure& failure);
// False for the cover pictures of sound files.
bool IsMovingPicture(const AVFormatContext& container, const AVStream& stream);
ClipVideoInfo ReadVideoInfo(const AVStream& stream);
ClipAudioInfo ReadAudioInfo(const AVStream& stream);
MediaInfo ReadMediaInfo(const AVFormatContext& container);
