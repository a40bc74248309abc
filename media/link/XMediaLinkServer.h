#pragma once

#include "media/link/MediaLinkLayout.h"
#include "platform/system/SharedMemory.h"

#include <functional>

// Publishes numbered blocks in one named mapping. It never waits for a client, and trusts nothing that one can write.
class CXMediaLinkServer {
public:
    // False when the index is taken or there is no room.
    bool Create(MediaLinkKind kind, int index, const MediaLinkFormat& format);

    // These two are for the owner's thread, and may be called while another publishes.
    void SetName(const QString& name);
    int GetClientCount() const;

    // `fill` writes the frame's `size` bytes. Without clients it is not called.
    void Publish(int64_t frameNumber, size_t size, const std::function<void(uint8_t* block)>& fill);

private:
    MediaLinkHeader& GetHeader() const;

    CSharedMemory m_memory;
    size_t m_blockSize = 0;
};
