#pragma once

#include "media/core/Ffmpeg.h"

#include <cstdint>
#include <memory>

// Memory for the packets that a file's reader holds ahead: blocks of one size, each filled with packets one after the
// other and used again once every packet in it is gone. A clip that plays on takes no new memory for its packets
// then, and leaves none of theirs free in the heaps, where each packet of its own left a hole of its size behind. The
// blocks that a closed reader held go to the readers still open, as far as those may hold them, and back to the
// system once no reader is open.
// Packets of kLeastReturnedBlock and more keep their own memory: the system gives it and takes it back whole.
// Hold is for one thread, the rest for any; a packet may be released on any thread, and after the blocks are gone.
class CPacketBlocks {
public:
    static constexpr int64_t kBlockSize = 2 << 20;

    // What the reader holds ahead at most, in bytes: the blocks it may keep, in use and free.
    explicit CPacketBlocks(int64_t mostKept);
    ~CPacketBlocks();
    CPacketBlocks(const CPacketBlocks&) = delete;
    CPacketBlocks& operator=(const CPacketBlocks&) = delete;

    // Moves the packet's data into the blocks. A packet that fits none, or whose data cannot be shared, stays as it is.
    void Hold(AVPacket& packet);
    // 0 for no limit on what is read ahead. Free blocks beyond it go back to the system.
    void SetMostKept(int64_t bytes);
    // Gives back the block being filled if it holds no packet, for a reader that holds nothing for a while.
    void ReleaseFree();
    // How many blocks this reader took from the system, not from those that others gave back.
    int64_t GetBlocksMade() const;
    // The blocks that no reader uses, kept for the readers open.
    static int64_t GetSpareBlocks();

private:
    struct Block;
    struct State;
    struct Spares;

    static void Release(void* opaque, uint8_t* data);

    std::shared_ptr<State> m_state;
    int64_t m_mostKept;
};
