#include "media/source/PacketBlocks.h"

#include "platform/system/HeapPolicy.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

// Where FFmpeg's readers of packets may look past the end of the data.
constexpr int64_t kPadding = AV_INPUT_BUFFER_PADDING_SIZE;
// Each packet starts as FFmpeg's own buffers do, for the decoders' vector loads.
constexpr int64_t kAlignment = 64;
// Blocks kept besides what is read ahead: the packets the decoders hold and the block being filled.
constexpr int64_t kSpareBlocks = 2;

int64_t KeptFor(int64_t limit) {
    return std::max(limit, CPacketBlocks::kBlockSize) + kSpareBlocks * CPacketBlocks::kBlockSize;
}

} // namespace

struct CPacketBlocks::Block {
    Block() : data(static_cast<uint8_t*>(av_malloc(kBlockSize))) {}
    ~Block() { av_free(data); }

    uint8_t* const data;
    // Packets in the block that are not released yet.
    int live = 0;
    // Set while the block is in use: its packets may outlive the CPacketBlocks.
    std::shared_ptr<State> state;
};

// The blocks of every reader of the program that hold no packet: the clip cued behind the one on air takes up what the
// one on air gave back as it closed, without new pages. They are kept while the open readers together may hold as
// much, so none stay once no clip is open.
struct CPacketBlocks::Spares {
    static Spares& Get() {
        // Never destroyed: packets may be released as the program ends.
        static Spares* const spares = new Spares;
        return *spares;
    }

    // The block, or null for one to be made.
    std::unique_ptr<Block> Take() {
        const std::lock_guard lock(mutex);
        if (free.empty()) {
            ++blocks;
            return nullptr;
        }
        std::unique_ptr<Block> block = std::move(free.back());
        free.pop_back();
        return block;
    }

    void GiveBack(std::unique_ptr<Block> block) {
        const std::lock_guard lock(mutex);
        if (blocks * kBlockSize <= mostKept)
            free.push_back(std::move(block));
        else
            --blocks;
        TrimLocked();
    }

    void Forget() {
        const std::lock_guard lock(mutex);
        --blocks;
    }

    void ChangeMostKept(int64_t change) {
        const std::lock_guard lock(mutex);
        mostKept += change;
        TrimLocked();
    }

    void TrimLocked() {
        while (!free.empty() && blocks * kBlockSize > mostKept) {
            free.pop_back();
            --blocks;
        }
    }

    std::mutex mutex;
    std::vector<std::unique_ptr<Block>> free;
    // Blocks in use and free.
    int64_t blocks = 0;
    // What the open readers may hold together.
    int64_t mostKept = 0;
};

struct CPacketBlocks::State : std::enable_shared_from_this<State> {
    // Takes the block out of use; returns its hold on the state, to be let go of outside the lock.
    static std::shared_ptr<State> Retire(Block* block) {
        std::shared_ptr<State> owner = std::move(block->state);
        Spares::Get().GiveBack(std::unique_ptr<Block>(block));
        return owner;
    }

    std::mutex mutex;
    // The block that packets are put into, and how much of it they took.
    Block* current = nullptr;
    int64_t used = 0;
    int64_t made = 0;
};

CPacketBlocks::CPacketBlocks(int64_t mostKept) : m_state(std::make_shared<State>()), m_mostKept(KeptFor(mostKept)) {
    Spares::Get().ChangeMostKept(m_mostKept);
}

CPacketBlocks::~CPacketBlocks() {
    std::shared_ptr<State> owner;
    {
        const std::lock_guard lock(m_state->mutex);
        if (Block* current = std::exchange(m_state->current, nullptr); current && current->live == 0)
            owner = State::Retire(current);
    }
    Spares::Get().ChangeMostKept(-m_mostKept);
}

void CPacketBlocks::Hold(AVPacket& packet) {
    const int64_t size = packet.size;
    const int64_t needed = (size + kPadding + kAlignment - 1) / kAlignment * kAlignment;
    if (!packet.buf || size <= 0 || needed >= static_cast<int64_t>(kLeastReturnedBlock))
        return;
    Block* block = nullptr;
    uint8_t* data = nullptr;
    std::shared_ptr<State> owner;
    {
        State& state = *m_state;
        const std::lock_guard lock(state.mutex);
        if (state.current && state.current->live == 0)
            state.used = 0;
        if (!state.current || state.used + needed > kBlockSize) {
            if (Block* full = std::exchange(state.current, nullptr); full && full->live == 0)
                owner = State::Retire(full);
            std::unique_ptr<Block> taken = Spares::Get().Take();
            if (!taken) {
                taken = std::make_unique<Block>();
                ++state.made;
                if (!taken->data) {
                    Spares::Get().Forget();
                    return;
                }
            }
            taken->state = state.shared_from_this();
            state.current = taken.release();
            state.used = 0;
        }
        block = state.current;
        data = block->data + state.used;
        state.used += needed;
        ++block->live;
    }
    std::memcpy(data, packet.data, size);
    std::memset(data + size, 0, kPadding);
    AVBufferRef* buffer = av_buffer_create(data, static_cast<size_t>(needed), &CPacketBlocks::Release, block, 0);
    if (!buffer) {
        Release(block, data);
        return;
    }
    av_buffer_unref(&packet.buf);
    packet.buf = buffer;
    packet.data = data;
}

void CPacketBlocks::Release(void* opaque, uint8_t*) {
    Block* block = static_cast<Block*>(opaque);
    // The block's hold on the state may be the last one: it goes once the lock is let go of.
    std::shared_ptr<State> owner;
    State& state = *block->state;
    const std::lock_guard lock(state.mutex);
    if (--block->live == 0 && block != state.current)
        owner = State::Retire(block);
}

void CPacketBlocks::SetMostKept(int64_t bytes) {
    const int64_t kept = KeptFor(bytes);
    Spares::Get().ChangeMostKept(kept - std::exchange(m_mostKept, kept));
}

void CPacketBlocks::ReleaseFree() {
    std::shared_ptr<State> owner;
    const std::lock_guard lock(m_state->mutex);
    if (m_state->current && m_state->current->live == 0)
        owner = State::Retire(std::exchange(m_state->current, nullptr));
}

int64_t CPacketBlocks::GetBlocksMade() const {
    const std::lock_guard lock(m_state->mutex);
    return m_state->made;
}

int64_t CPacketBlocks::GetSpareBlocks() {
    Spares& spares = Spares::Get();
    const std::lock_guard lock(spares.mutex);
    return static_cast<int64_t>(spares.free.size());
}
