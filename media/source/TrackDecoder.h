#pragma once

#include "media/core/Ffmpeg.h"
#include "media/core/XAVFrame.h"

class CPacketReader;

// Decodes one stream of a reader on the calling thread, passing over what is damaged.
class CTrackDecoder {
public:
    static bool CanDecode(const AVStream& stream);

    CTrackDecoder(CPacketReader& reader, const AVStream& stream);

    // A MediaResult; `wanted` is as for CPacketReader::Pop. The frame's best-effort time stamp is a RefTime.
    int Decode(CXAVFrame& frame, RefTime wanted);
    // After a seek.
    void Flush();

private:
    CPacketReader& m_reader;
    const int m_stream;
    const AVCodec* m_codec;
    // Opened at the first frame, so that a waiting clip holds no threads. Null when that failed.
    FfmpegPtr<AVCodecContext> m_context;
    bool m_draining = false;
};
