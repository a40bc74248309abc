#pragma once

#include <QString>
#include <algorithm>
#include <vector>

extern "C" {
#include <libavcodec/codec_id.h>
#include <libavutil/pixfmt.h>
}

// A codec that recordings can be made with. Bit rates are in bit/s.
struct RecordCodec {
    AVCodecID id;
    QString name;
    // FFmpeg's encoder, and the options that it gets unless the profile has its own ("name=value:name=value").
    const char* encoder;
    const char* options = "";
    // 0 where the codec takes no bit rate.
    int64_t defaultBitRate = 0;
    int64_t minBitRate = 0;
    int64_t maxBitRate = 0;
    // For video.
    AVPixelFormat pixelFormat = AV_PIX_FMT_NONE;
    // For audio. A codec with a list of bit rates takes no others.
    int maxChannels = 0;
    std::vector<int> bitRates;

    // The rate that a recording is made at when the profile asks for this one: the default for 0, else the rate
    // brought into the codec's range. What the windows show for a profile's rate.
    int64_t GetBitRate(int64_t chosen) const {
        return chosen > 0 ? std::clamp(chosen, minBitRate, maxBitRate) : defaultBitRate;
    }
};

// Null for a codec that is not in the table.
const RecordCodec* GetRecordCodec(AVCodecID id);

enum class RecordOutputKind { File = 0, Network = 1 };

// A container, and where it goes.
struct RecordFormat {
    QString displayName;
    RecordOutputKind kind;
    const char* muxer;
    const char* extension;
    // The first of each is the default.
    std::vector<AVCodecID> videoCodecs;
    std::vector<AVCodecID> audioCodecs;
    const char* muxOptions = "";
};

int GetRecordFormatCount();
// Null for an index out of range.
const RecordFormat* GetRecordFormat(int index);
