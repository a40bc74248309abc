#pragma once

#include "media/source/Demuxer.h"
#include "media/source/PacketBlocks.h"
#include "media/source/XFileSource.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

// A file's read cache: a thread that demuxes ahead into one queue for each stream. It starts with the first Pop.
// One thread consumes; Abort and GetFill are for any thread.
class CPacketReader {
public:
    // The limit is in bytes, 0 for none.
    CPacketReader(const QString& path, FfmpegPtr<AVFormatContext> container, int64_t limit);
    ~CPacketReader();

    // Only before the first Pop.
    const AVFormatContext& GetContainer() const { return m_demuxer.GetContainer(); }
    RefTime GetStartTime(const AVStream& stream) const { return m_demuxer.GetStartTime(stream); }
    void Select(const AVStream& stream);

    // Waits for the stream's next packet and returns a MediaResult: kMediaNoData once the other streams have been read
    // well past both `wanted` and this stream's last packet.
    int Pop(int stream, RefTime wanted, Packet& packet);
    void Seek(RefTime time);
    // Drops the packets read ahead and reads no more until the next Seek, which must come before the next Pop.
    void Rest();
    void SetEndTime(RefTime time);
    // In bytes, 0 for none. What is read already stays.
    void SetLimit(int64_t limit);
    void Abort();
    ReadCacheFill GetFill() const;

private:
    struct Queue {
        std::deque<Packet> packets;
        int64_t bytes = 0;
        RefTime readTime = kNoTime;
        bool isVideo = false;
    };

    void Run();
    bool WantsMore() const;
    void Store(Packet packet);
    void DropQueued();
    Packet TakeFrom(Queue& queue);

    CDemuxer m_demuxer;
    int64_t m_limit;
    // What the packets read ahead are kept in.
    CPacketBlocks m_blocks;

    mutable std::mutex m_mutex;
    std::condition_variable m_work;
    std::condition_variable m_arrived;
    std::map<int, Queue> m_queues;
    int64_t m_bytes = 0;
    // The empty queue that the consumer waits for.
    const Queue* m_awaited = nullptr;
    std::optional<RefTime> m_seek;
    RefTime m_readTime = kNoTime;
    RefTime m_endTime = kEndlessTime;
    bool m_endOfFile = false;
    bool m_resting = false;
    bool m_aborted = false;
    std::thread m_thread;
};
