#pragma once

#include <QStringList>

extern "C" {
#include <libavutil/pixfmt.h>
#include <libavutil/rational.h>
}

// Network video: uncompressed frames and their sound over TCP, described in docs/network-video.md.

constexpr int kNetVideoSampleRate = 48000;
constexpr int kNetVideoMostChannels = 16;
// The sub-folder of the runtime folder in which senders announce themselves.
constexpr char kNetVideoFolder[] = "video";
// The tag of the video stream that holds "progressive", "tt" or "bb".
constexpr char kNetVideoFieldTag[] = "field_order";

struct NetVideoFormat {
    int width = 0;
    int height = 0;
    // A packed format.
    AVPixelFormat pixelFormat = AV_PIX_FMT_UYVY422;
    AVRational rate = {25, 1};
    AVRational sampleAspect = {1, 1};
    bool interlaced = false;
    bool topFieldFirst = false;
    // Of interleaved 16-bit sound.
    int channels = 2;
};

// The names of the senders that are running, sorted.
QStringList FindNetVideoSenders();
// Empty when no sender of that name is running.
QString GetNetVideoUrl(const QString& name);
