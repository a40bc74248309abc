#pragma once

#include "platform/device/NetVideo.h"

#include <atomic>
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
    // ones show; the sound has GetFormat().channels. After false, the connection is closed and may be opened again.
    bool Receive(AVFrame& picture, std::vector<int16_t>& sound, int timeoutMs);
    // Makes a waiting call, and every later one, fail within a moment. Any thread.
    void Abort() { m_aborted = true; }

private:
    static int ShouldGiveUp(void* receiver);
    bool ReadFormat();
    bool TakePicture(const AVPacket& packet, AVFrame& picture) const;

    AVFormatContext* m_demuxer = nullptr;
    NetVideoFormat m_format;
    int64_t m_deadlineMs = 0;
    std::atomic<bool> m_aborted = false;
};
