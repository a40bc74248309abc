#include "media/source/PacketReader.h"

#include "platform/system/Priority.h"

namespace {

// How far apart a file stores the picture and the sound of one moment, at most.
constexpr RefTime kInterleaveSpan = 3 * kRefTimePerSecond;
// While one stream is waited for, the others may pass the limit by this much before their oldest packets go.
constexpr int64_t kMostOverLimit = 256 << 20;

} // namespace

CPacketReader::CPacketReader(const QString& path, FfmpegPtr<AVFormatContext> container, int64_t limit)
    : m_demuxer(path, std::move(container)), m_limit(limit), m_blocks(limit) {}

CPacketReader::~CPacketReader() {
    Abort();
    if (m_thread.joinable())
        m_thread.join();
}

void CPacketReader::Select(const AVStream& stream) {
    m_demuxer.Select(stream);
    m_queues[stream.index].isVideo = stream.codecpar->codec_type == AVMEDIA_TYPE_VIDEO;
}

int CPacketReader::Pop(int stream, RefTime wanted, Packet& packet) {
    std::unique_lock lock(m_mutex);
    if (!m_thread.joinable())
        m_thread = std::thread(&CPacketReader::Run, this);
    m_resting = false;

    Queue& queue = m_queues.at(stream);
    const auto isFarPast = [&] {
        return m_readTime != kNoTime && m_readTime - kInterleaveSpan > std::max(wanted, queue.readTime);
    };
    while (queue.packets.empty() && !m_aborted && !m_endOfFile && !isFarPast()) {
        m_awaited = &queue;
        m_work.notify_one();
        m_arrived.wait(lock);
    }
    m_awaited = nullptr;
    if (m_aborted)
        return kMediaFailed;
    if (queue.packets.empty())
        return m_endOfFile ? kMediaEndOfStream : kMediaNoData;
    packet = TakeFrom(queue);
    if (WantsMore())
        m_work.notify_one();
    return kMediaOk;
}

Packet CPacketReader::TakeFrom(Queue& queue) {
    Packet packet = std::move(queue.packets.front());
    queue.packets.pop_front();
    queue.bytes -= packet->size;
    m_bytes -= packet->size;
    return packet;
}

void CPacketReader::Seek(RefTime time) {
    const std::lock_guard lock(m_mutex);
    DropQueued();
    for (auto& [index, queue] : m_queues)
        queue.readTime = kNoTime;
    m_resting = false;
    m_seek = time;
    m_readTime = kNoTime;
    m_endOfFile = false;
    m_work.notify_one();
}

void CPacketReader::Rest() {
    const std::lock_guard lock(m_mutex);
    DropQueued();
    m_resting = true;
    m_blocks.ReleaseFree();
}

void CPacketReader::DropQueued() {
    for (auto& [index, queue] : m_queues) {
        queue.packets.clear();
        queue.bytes = 0;
    }
    m_bytes = 0;
}

void CPacketReader::SetEndTime(RefTime time) {
    const std::lock_guard lock(m_mutex);
    m_endTime = time;
    m_work.notify_one();
}

void CPacketReader::SetLimit(int64_t limit) {
    const std::lock_guard lock(m_mutex);
    m_limit = limit;
    m_blocks.SetMostKept(limit);
    m_work.notify_one();
}

void CPacketReader::Abort() {
    const std::lock_guard lock(m_mutex);
    m_aborted = true;
    m_work.notify_one();
    m_arrived.notify_one();
}

ReadCacheFill CPacketReader::GetFill() const {
    const std::lock_guard lock(m_mutex);
    ReadCacheFill fill = {.limit = m_limit};
    for (const auto& [index, queue] : m_queues)
        (queue.isVideo ? fill.videoBytes : fill.audioBytes) += queue.bytes;
    return fill;
}

bool CPacketReader::WantsMore() const {
    if (m_endOfFile)
        return false;
    if (m_awaited && m_awaited->packets.empty())
        return true;
    return !m_resting && (m_limit == 0 || m_bytes < m_limit) &&
           (m_readTime == kNoTime || m_readTime - kInterleaveSpan < m_endTime);
}

void CPacketReader::Run() {
    SetCurrentThreadName("File reader");
    const auto isSuperseded = [this] {
        const std::lock_guard lock(m_mutex);
        return m_aborted || m_seek.has_value();
    };
    std::unique_lock lock(m_mutex);
    while (true) {
        m_work.wait(lock, [this] { return m_aborted || m_seek || WantsMore(); });
        if (m_aborted)
            return;
        const std::optional<RefTime> seek = std::exchange(m_seek, std::nullopt);
        lock.unlock();
        if (seek)
            m_demuxer.Seek(*seek, isSuperseded);
        Packet packet = m_demuxer.Read();
        if (packet)
            m_blocks.Hold(*packet);
        lock.lock();
        // What was read meanwhile is not for the position that comes next.
        if (!m_seek && !m_resting)
            Store(std::move(packet));
    }
}

void CPacketReader::Store(Packet packet) {
    if (m_awaited)
        m_arrived.notify_one();
    if (!packet) {
        m_endOfFile = true;
        return;
    }
    Queue& queue = m_queues.at(packet->stream_index);
    if (const RefTime time = packet->dts != kNoTime ? packet->dts : packet->pts; time != kNoTime)
        m_readTime = queue.readTime = time;
    queue.bytes += packet->size;
    m_bytes += packet->size;
    queue.packets.push_back(std::move(packet));
    while (m_limit > 0 && m_bytes > m_limit + kMostOverLimit && &queue != m_awaited && !queue.packets.empty())
        TakeFrom(queue);
}
