#pragma once

// FFmpeg's headers with owning pointers for its objects. For source files: public headers declare what they need.

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avstring.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

struct FfmpegDeleter {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
    void operator()(AVCodecParameters* parameters) const { avcodec_parameters_free(&parameters); }
    void operator()(SwrContext* context) const { swr_free(&context); }
    void operator()(SwsContext* context) const { sws_freeContext(context); }
    // For a context that was opened for reading.
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};

template <class T>
using FfmpegPtr = std::unique_ptr<T, FfmpegDeleter>;

// The time base of RefTime.
constexpr AVRational kRefTimeBase = {1, 10'000'000};
