#pragma once

#include "media/source/AudioSelection.h"
#include "media/source/TrackDecoder.h"

// One audio stream of a file source, resampled to the engine's rate and laid on the file's timeline: gaps in its time
// stamps become silence and overlaps are dropped, so the sound stays with the picture.
class CAudioTrack {
public:
    CAudioTrack(CPacketReader& reader, const AVStream& stream, const AudioRoute& route);

    // After the reader was sought.
    void Restart(RefTime time);
    // See CXFileSource::Rest.
    void Rest() { m_decoder.Close(); }
    // Writes its channels of the next samples into a silent block of the engine's format.
    void Read(std::span<int16_t> block);
    bool HasEnded() const { return m_drained && m_pending.empty(); }

private:
    struct InputFormat {
        int sampleFormat = -1;
        int sampleRate = 0;
        int channels = 0;

        bool operator==(const InputFormat&) const = default;
    };

    bool DecodeMore();
    void PrepareResampler(const AVFrame& frame);
    void Place(const AVFrame& frame);
    void Resample(const uint8_t** planes, int count);
    int64_t GetPendingCount() const { return std::ssize(m_pending) / m_channels; }
    void Consume(int64_t count);

    CTrackDecoder m_decoder;
    const AudioRoute m_route;
    FfmpegPtr<SwrContext> m_resampler;
    InputFormat m_input;
    // Positions count samples on the timeline.
    int64_t m_readPosition = 0;
    int64_t m_pendingPosition = 0;
    // Resampled and not yet read; m_channels interleaved.
    std::vector<int16_t> m_pending;
    int m_channels = 1;
    bool m_placed = false;
    bool m_drained = false;
};
