#include "media/record/RecordFormat.h"

#include <algorithm>

namespace {

constexpr int kKilo = 1000;
constexpr int kMega = 1'000'000;

std::vector<int> Kilobits(std::vector<int> rates) {
    for (int& rate : rates)
        rate *= kKilo;
    return rates;
}

const RecordCodec kCodecs[] = {
    {AV_CODEC_ID_H264, "H.264", "libx264", "preset=veryfast", 8 * kMega, 100 * kKilo, 200 * kMega, AV_PIX_FMT_YUV420P},
    {AV_CODEC_ID_MPEG2VIDEO, "MPEG-2", "mpeg2video", "bf=2", 15 * kMega, 500 * kKilo, 80 * kMega, AV_PIX_FMT_YUV420P},
    {AV_CODEC_ID_PRORES, "ProRes", "prores_aw", "", 0, 0, 0, AV_PIX_FMT_YUV422P10},
    {AV_CODEC_ID_AAC, "AAC", "aac", "", 192 * kKilo, 32 * kKilo, 512 * kKilo, AV_PIX_FMT_NONE, 8},
    {AV_CODEC_ID_MP2, "MPEG Layer 2", "mp2", "", 192 * kKilo, 64 * kKilo, 384 * kKilo, AV_PIX_FMT_NONE, 2,
     Kilobits({64, 96, 128, 160, 192, 224, 256, 320, 384})},
    {AV_CODEC_ID_AC3, "AC-3", "ac3", "", 384 * kKilo, 96 * kKilo, 640 * kKilo, AV_PIX_FMT_NONE, 6,
     Kilobits({96, 128, 192, 256, 384, 448, 640})},
    {AV_CODEC_ID_PCM_S16LE, "PCM 16 bit", "pcm_s16le", "", 0, 0, 0, AV_PIX_FMT_NONE, 8},
};

const std::vector<AVCodecID> kBroadcastVideo = {AV_CODEC_ID_H264, AV_CODEC_ID_MPEG2VIDEO};
const std::vector<AVCodecID> kBroadcastAudio = {AV_CODEC_ID_AAC, AV_CODEC_ID_MP2, AV_CODEC_ID_AC3};
// In fragments, so that a file whose recording was cut off still plays.
constexpr char kFragmented[] = "movflags=+frag_keyframe+delay_moov:min_frag_duration=1000000";

using enum RecordOutputKind;

const RecordFormat kFormats[] = {
    {"MPEG-TS", File, "mpegts", ".ts", kBroadcastVideo, kBroadcastAudio},
    {"MPEG-TS UDP", Network, "mpegts", ".ts", kBroadcastVideo, kBroadcastAudio},
    {"MP4", File, "mp4", ".mp4", {AV_CODEC_ID_H264}, {AV_CODEC_ID_AAC, AV_CODEC_ID_AC3}, kFragmented},
    {"QuickTime",
     File,
     "mov",
     ".mov",
     {AV_CODEC_ID_PRORES, AV_CODEC_ID_H264},
     {AV_CODEC_ID_PCM_S16LE, AV_CODEC_ID_AAC},
     kFragmented},
    {"MXF", File, "mxf", ".mxf", {AV_CODEC_ID_MPEG2VIDEO}, {AV_CODEC_ID_PCM_S16LE}},
    {"Matroska", File, "matroska", ".mkv", kBroadcastVideo, {AV_CODEC_ID_AAC, AV_CODEC_ID_AC3, AV_CODEC_ID_PCM_S16LE}},
};

} // namespace

const RecordCodec* GetRecordCodec(AVCodecID id) {
    const auto codec = std::ranges::find(kCodecs, id, &RecordCodec::id);
    return codec == std::end(kCodecs) ? nullptr : codec;
}

int GetRecordFormatCount() {
    return static_cast<int>(std::size(kFormats));
}

const RecordFormat* GetRecordFormat(int index) {
    return index >= 0 && index < GetRecordFormatCount() ? &kFormats[index] : nullptr;
}
