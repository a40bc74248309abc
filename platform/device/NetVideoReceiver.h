#pragma once

#include "platform/device/NetVideo.h"

#include <atomic>
#include <memory>
#include <vector>

struct AVFormatContext;
struct AVFrame;
struct AVPacket;

// Takes the frames of one sender. For one thread, except Abort.
class CNetVideoReceiver {
public:
    CNetVideoReceiver() = default;
    CNetVideoReceiver(const CNetVideoReceiver&) = delete;
    CNetVideoReceiver& operator=(const CNetVideoReceiver&) = delete;
    ~CNetVideoReceiver() { Close(); }

    // Waits for the first frame to begin. False when no sender of that name sends one in time, or its stream is none
    // of ours.
    bool Open(const QString& name, int timeoutMs);
    void Close();
    const NetVideoFormat& GetFormat() const { return m_format; }

    // Waits for the next frame. The picture's pts counts the sender's frames since the connection was made, so lost
    // ones show; the sound, of GetFormat().channels, is what was sent up to the picture's end, however the sender
    // interleaved its packets. After false, the connection is closed and may be opened again.
    bool Receive(AVFrame& picture, std::vector<int16_t>& sound, int timeoutMs);
    // Makes a waiting call, and every later one, fail within a moment. Any thread.
    void Abort() { m_aborted = true; }

private:
    struct PacketFree {
        void operator()(AVPacket* packet) const;
    };
    using PacketPtr = std::unique_ptr<AVPacket, PacketFree>;

    static int ShouldGiveUp(void* receiver);
    bool ReadFormat();
    // Reads one packet: a picture becomes m_nextPicture, sound joins m_sound. False at the end, on a failure, past
    // the deadline, or when the sound runs too far ahead of the pictures.
    bool ReadPacket();
    bool KeepSound(const AVPacket& packet);
    // In samples since the connection was made.
    int64_t GetPictureEnd(const AVPacket& packet) const;
    int64_t GetSoundEnd() const { return m_soundStart + int64_t(m_sound.size()) / m_format.channels; }
    bool TakePicture(const AVPacket& packet, AVFrame& picture) const;
    void TakeSound(int64_t end, std::vector<int16_t>& sound);

    AVFormatContext* m_demuxer = nullptr;
    NetVideoFormat m_format;
    int m_videoStream = 0;
    int m_audioStream = 1;
    int64_t m_deadlineMs = 0;
    std::atomic<bool> m_aborted = false;
    // A picture read while waiting for the sound of the one before.
    PacketPtr m_nextPicture;
    // Interleaved samples that no picture has taken yet, from the sample count m_soundStart on.
    std::vector<int16_t> m_sound;
    int64_t m_soundStart = 0;
};
