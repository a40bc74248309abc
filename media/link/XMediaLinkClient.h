#pragma once

#include "media/link/MediaLinkLayout.h"
#include "platform/system/SharedMemory.h"

#include <functional>
#include <optional>

struct MediaLinkPublisher {
    int index = 0;
    // The channel's name, or "Server" and the index where it has none.
    QString name;
};

// The publishers that are running, in the order of their indexes.
std::vector<MediaLinkPublisher> FindMediaLinkPublishers();

// Reads the blocks of one server. It counts as a client for as long as it keeps waiting for them. For one thread.
class CXMediaLinkClient {
public:
    ~CXMediaLinkClient() { Close(); }

    // False when there is no such server, or its mapping does not hold what its header says.
    bool Open(MediaLinkKind kind, int index);
    void Close();
    bool IsOpen() const { return m_memory.IsOpen(); }
    bool IsServerAlive() const { return m_memory.IsOwnerAlive(); }
    const MediaLinkFormat& GetFormat() const { return m_format; }
    QString GetName() const;

    // -1 before the first.
    int64_t GetNewestFrame() const;
    // Waits until that frame, or a later one, has been published.
    bool WaitForFrame(int64_t frameNumber, int timeoutMs);
    // False when the frame is no longer there, or was overwritten while `take` copied it.
    bool Read(int64_t frameNumber, const std::function<void(std::span<const uint8_t> block)>& take) const;

private:
    MediaLinkHeader& GetHeader() const;
    void ShowPresence();

    CSharedMemory m_memory;
    // A copy that has been checked.
    MediaLinkFormat m_format;
    std::optional<size_t> m_place;
    int64_t m_lastSeenMs = 0;
};
