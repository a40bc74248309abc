#pragma once

#include "media/source/MediaInfo.h"
#include "media/source/XMediaSource.h"

#include <atomic>
#include <memory>

class CAudioTrack;
class CPacketReader;
class CVideoTrack;

// Threads of each video decoder that is opened from now on; 0 lets FFmpeg choose.
inline std::atomic<int> g_DecodeThreads = 0;

struct ReadCacheFill {
    int64_t videoBytes = 0;
    int64_t audioBytes = 0;
    // 0 for none.
    int64_t limit = 0;
};

// A media file. From the first read on, a thread of its own keeps a cache of packets filled; decoding is done by the
// thread that reads. All times are on the file's timeline, which starts at 0 with the first picture.
class CXFileSource : public CXMediaSource {
public:
    static constexpr int64_t kDefaultReadLimit = 0x6400000;

    CXFileSource();
    ~CXFileSource() override;

    // Also fails for a file that has no stream that can be decoded.
    int Open(const QString& path, const SourceOpenOptions& options = {}) override;
    void Close();
    bool IsOpen() const override { return m_reader != nullptr; }
    CXVideoStream* GetVideoStream() override;
    RefTime GetDuration() const override { return m_info.duration; }
    bool Seek(RefTime time) override;
    int PumpVideo() override;
    bool IsEndOfStream() const override { return m_endOfStream; }
    void Abort() override;

    const MediaInfo& GetMediaInfo() const { return m_info; }
    // The start of the frame that Seek would go to. A time up to a third of a frame early counts as that frame's, so
    // that times cut down to milliseconds find their frame.
    RefTime SnapToFrame(RefTime time) const;
    // Nothing much beyond this time is read ahead.
    void SetEndTime(RefTime time);
    // Bytes that may be read ahead from now on, 0 for no limit.
    void SetReadLimit(int64_t limit);
    // Lets go of what decoding holds, which is most of an open clip: the decoders with their threads, reference
    // pictures and picture pools, and the packets read ahead. The next read must follow a Seek.
    void Rest();
    // Lets go of the picture decoder, its threads and picture pools, where its stream can be taken up again without a
    // seek (every picture stands alone): reading goes on where it stopped, the pictures that the decoder had not given
    // yet are decoded again, and the sound and the read cache are left as they are. False, with nothing done, where
    // that cannot be.
    bool PauseVideo();
    // While set, where PauseVideo can be, the picture decoder is given no packet beyond the pictures asked of it (see
    // CTrackDecoder::SetSparing), so that a PauseVideo costs no decoding done twice.
    void DecodeVideoSparingly(bool sparing);
    // Packets given to the picture decoder since the source was opened, each given again counted again.
    int64_t GetVideoPacketsDecoded() const;
    // Any thread.
    ReadCacheFill GetReadCacheFill() const;

    // Like GetFrame, but gives kMediaNoData when the file has no picture near `wanted`, instead of reading on.
    int ReadVideo(CXAVFrame& frame, RefTime& time, RefTime wanted);
    // Fills the block with the next samples, in the engine's format. They run on without a break from the time sought;
    // where the file has no sound, or was opened without, they are silence.
    void ReadAudio(std::span<int16_t> block);
    bool HasAudioEnded() const;

private:
    bool OpenTracks(const SourceOpenOptions& options);

    MediaInfo m_info;
    std::atomic<bool> m_endOfStream = false;
    std::unique_ptr<CPacketReader> m_reader;
    std::unique_ptr<CVideoTrack> m_video;
    std::vector<std::unique_ptr<CAudioTrack>> m_audio;
};
