#pragma once

#include "platform/device/NetVideo.h"
#include "platform/system/Socket.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

struct AVFormatContext;
struct AVFrame;

// One frame of a sender, shared by the queues of its receivers.
struct NetVideoFrame {
    std::shared_ptr<const AVFrame> picture;
    std::vector<int16_t> sound;
    // Counted since the sender was opened.
    int64_t number = 0;
    int64_t firstSample = 0;
};

// A sender's connection to one receiver, with a queue and a thread of its own. Any thread.
class CNetVideoLink {
public:
    CNetVideoLink(CTcpSocket socket, const NetVideoFormat& format);
    ~CNetVideoLink();

    // The frame is dropped when the queue is full: it holds up to 25 frames, and no more than 32 MiB of pictures (8 at
    // 1080 lines in UYVY), but at least 2.
    void Queue(std::shared_ptr<const NetVideoFrame> frame);
    // Returns when the queue has room or the link is over.
    void WaitForRoom(std::stop_token stop);
    // The receiver has gone, or has taken nothing for ten seconds.
    bool IsOver() const { return m_over; }

private:
    void Run(std::stop_token stop);
    std::shared_ptr<const NetVideoFrame> NextFrame(std::stop_token stop);
    bool WriteHeader(AVFormatContext& muxer);
    bool WriteFrame(AVFormatContext& muxer, const NetVideoFrame& frame, int64_t number, int64_t firstSample);
    // Takes what the muxer writes into m_pieces; SendPieces sends it all.
    static int WriteBytes(void* link, uint8_t* bytes, int count);
    bool SendPieces();

    const CTcpSocket m_socket;
    const NetVideoFormat m_format;
    const size_t m_queueLength;
    std::atomic<bool> m_over = false;
    // For pictures whose rows are padded.
    std::vector<uint8_t> m_packed;
    // The stream's header, or one frame, goes to the socket in one call, so that the kernel fills whole segments and
    // sends no small one for each of the muxer's headers (the socket has no delay). The bytes that the muxer writes
    // from buffers of its own are copied into m_copied; those of the frame's picture and sound, in m_lent while the
    // frame is written, are sent from where they lie. A piece without bytes lies in m_copied, at its offset.
    struct Piece {
        const uint8_t* bytes = nullptr;
        size_t offset = 0;
        size_t size = 0;
    };
    std::vector<Piece> m_pieces;
    std::vector<uint8_t> m_copied;
    std::vector<std::span<const uint8_t>> m_lent;

    std::mutex m_mutex;
    std::condition_variable_any m_changed;
    std::deque<std::shared_ptr<const NetVideoFrame>> m_queue;
    std::jthread m_thread;
};
