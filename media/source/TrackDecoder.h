#pragma once

#include "media/core/Ffmpeg.h"
#include "media/core/XAVFrame.h"
#include "media/source/Demuxer.h"
#include "media/source/PicturePool.h"

#include <deque>

class CPacketReader;

// Decodes one stream of a reader on the calling thread, passing over what is damaged.
class CTrackDecoder {
public:
    static bool CanDecode(const AVStream& stream);

    // Threads decode video only: 0 lets FFmpeg choose, -1 takes g_DecodeThreads. Where the format cuts every
    // picture into slices (MPEG-2, DNxHD, ProRes, DV), the threads share each picture; otherwise each decodes a
    // picture of its own, which it holds beside those of the others.
    CTrackDecoder(CPacketReader& reader, const AVStream& stream, int threads = -1);

    // A MediaResult; `wanted` is as for CPacketReader::Pop. The frame's best-effort time stamp is a RefTime. From a
    // damaged packet or frame on, frames carry AV_FRAME_FLAG_CORRUPT until a key frame decodes that was sent after
    // it: what comes between may be predicted from pictures that were lost, and show the past.
    int Decode(CXAVFrame& frame, RefTime wanted);
    // After a seek.
    void Flush();
    // Lets go of the decoder's threads, reference pictures and picture pools, which a decoder otherwise keeps until it
    // is destroyed; the next Decode opens it afresh, and must follow a seek. Frames handed out stay valid.
    void Close();
    // Like Close, for a stream whose every picture stands alone (an intra-only codec or profile): the packets given to
    // the decoder whose pictures have not come out yet are kept, and go to the decoder again when it is opened afresh,
    // so that decoding goes on where it stopped, without a seek and without touching the other streams. False, with
    // nothing done, for other streams and while the decoder drains.
    bool Pause();
    // While set, and where Pause can be: the decoder is given two packets at most before their pictures are drained
    // out of it, and none while a picture given out since it last started is followed by one still inside, which is
    // drained out rather than pushed out by sending another packet. It so holds no packet beyond the pictures asked of
    // it, two by two, which its threads decode side by side; a Pause then finds nothing to decode again, and costs no
    // decoding that is thrown away.
    void SetSparing(bool sparing) { m_sparing = sparing; }
    // Packets given to the decoder, each given again counted again.
    int64_t GetPacketsSent() const { return m_packetsSent; }

private:
    void NoteDamage();
    void MarkDamage(AVFrame& frame);
    int NextPacket(RefTime wanted, Packet& packet);
    void NoteSent(const AVPacket& packet);
    void NoteReceived(const AVFrame& frame);

    FfmpegPtr<AVCodecContext> MakeContext();

    CPacketReader& m_reader;
    const int m_stream;
    const AVCodec* m_codec;
    // A copy: the demuxer may open its container again, and so free the stream.
    const FfmpegPtr<AVCodecParameters> m_parameters;
    const int m_threads;
    // Outlives each of the decoder's contexts.
    CPicturePool m_pictures;
    // Opened at the first frame, so that a waiting clip holds no threads. Null when that failed.
    FfmpegPtr<AVCodecContext> m_context;
    bool m_draining = false;
    bool m_sparing = false;
    // Drained while sparing: at its end the decoder is flushed and takes packets again.
    bool m_sparingDrain = false;
    // Since the decoder last started.
    bool m_gaveFrame = false;
    int64_t m_packetsSent = 0;
    // A jump in the pictures' times beyond this means pictures were lost; 0 where the rate is unknown.
    RefTime m_longestStep = 0;
    RefTime m_lastTime = AV_NOPTS_VALUE;
    // Frames yet to come out before one can stem from a packet sent after the damage; negative while undamaged.
    int m_framesBeforeClean = -1;
    const bool m_isIntraOnly;
    // False once a packet that is no key frame was sent, or one could not be kept.
    bool m_canResend = true;
    // Only while it can resend: the packets in the decoder whose pictures have not come out, in the order sent, and
    // after a Pause those still to be sent again.
    std::deque<Packet> m_inDecoder;
    std::deque<Packet> m_toResend;
};
