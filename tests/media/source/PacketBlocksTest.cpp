#include "media/source/Demuxer.h"
#include "media/source/PacketBlocks.h"
#include "platform/system/HeapPolicy.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>

namespace {

Packet MakePacket(int size, uint8_t mark) {
    Packet packet(av_packet_alloc());
    EXPECT_EQ(av_new_packet(packet.get(), size), 0);
    std::fill_n(packet->data, size, mark);
    return packet;
}

// The packet still holds what it was made with, and the padding that FFmpeg's readers may look into is zero.
bool IsIntact(const AVPacket& packet, uint8_t mark) {
    const uint8_t* begin = packet.data;
    const uint8_t* end = begin + packet.size;
    return std::all_of(begin, end, [&](uint8_t byte) { return byte == mark; }) &&
           std::all_of(end, end + AV_INPUT_BUFFER_PADDING_SIZE, [](uint8_t byte) { return byte == 0; });
}

// A reader that holds up to its limit ahead, its picture packets of long-GOP sizes between sound packets, and a
// decoder that keeps the last few it was given.
class CReader {
public:
    explicit CReader(int64_t limit) : m_limit(limit), m_blocks(limit) {}

    void SetLimit(int64_t limit) {
        m_limit = limit;
        m_blocks.SetMostKept(limit);
    }

    void Play(int loop) {
        std::mt19937 random(7);
        for (int i = 0; i < 600; ++i) {
            const bool isSound = i % 3 == 2;
            const int size = isSound ? 7680 : std::uniform_int_distribution(60'000, 500'000)(random);
            const auto mark = static_cast<uint8_t>(i * 7 + loop);
            Packet packet = MakePacket(size, mark);
            m_blocks.Hold(*packet);
            m_queued += size;
            m_queue.emplace_back(std::move(packet), mark);
            while (m_queued > m_limit) {
                m_queued -= m_queue.front().first->size;
                m_decoding.push_back(std::move(m_queue.front()));
                m_queue.pop_front();
                if (m_decoding.size() > 4) {
                    ASSERT_TRUE(IsIntact(*m_decoding.front().first, m_decoding.front().second)) << i;
                    m_decoding.pop_front();
                }
            }
        }
        for (const auto& [packet, mark] : m_queue)
            ASSERT_TRUE(IsIntact(*packet, mark));
    }

    void Drop() {
        m_queue.clear();
        m_decoding.clear();
        m_queued = 0;
    }

    int64_t Made() const { return m_blocks.GetBlocksMade(); }

private:
    int64_t m_limit;
    CPacketBlocks m_blocks;
    std::deque<std::pair<Packet, uint8_t>> m_queue;
    std::deque<std::pair<Packet, uint8_t>> m_decoding;
    int64_t m_queued = 0;
};

constexpr int64_t kOnAir = 4 << 20;
constexpr int64_t kCued = 1 << 20;

} // namespace

// From the second loop of the clip on, no block is taken anew, and the blocks taken are what the limit holds and a
// few more.
TEST(PacketBlocks, PacketsReadAheadReuseTheirBlocksOnceItPlays) {
    CReader reader(kOnAir);
    reader.Play(0);
    const int64_t made = reader.Made();
    EXPECT_GT(made, 1);
    EXPECT_LE(made * CPacketBlocks::kBlockSize, kOnAir + 4 * CPacketBlocks::kBlockSize);
    reader.Play(1);
    EXPECT_EQ(reader.Made(), made);
}

// The clip cued behind, once on air, takes up the blocks that the one before gave back as it closed, and takes no more
// as it plays; a smaller limit gives back what it no longer holds, and no block stays once no clip is open.
TEST(PacketBlocks, TheNextClipTakesUpTheBlocksOfTheLastAndNoneStayOnceAllClose) {
    {
        auto onAir = std::make_unique<CReader>(kOnAir);
        onAir->Play(0);
        const int64_t madeOnAir = onAir->Made();
        CReader next(kCued);
        next.Play(0);
        const int64_t madeCued = next.Made();
        EXPECT_LT(madeCued, madeOnAir);
        next.SetLimit(kOnAir);
        onAir.reset();
        next.Play(1);
        next.Play(2);
        EXPECT_EQ(next.Made(), madeCued) << madeOnAir;

        next.Drop();
        next.SetLimit(kCued);
        EXPECT_LE(CPacketBlocks::GetSpareBlocks() * CPacketBlocks::kBlockSize, kCued + 2 * CPacketBlocks::kBlockSize);
        EXPECT_GT(CPacketBlocks::GetSpareBlocks(), 0);
    }
    EXPECT_EQ(CPacketBlocks::GetSpareBlocks(), 0);
}

// Packets may outlive the reader that holds them, in a decoder that is closed after it. Those that the system gives
// and takes back whole, and packets of no buffer, stay as they are.
TEST(PacketBlocks, PacketsOutliveTheBlocksAndLargeOnesKeepTheirOwn) {
    Packet kept = MakePacket(1000, 3);
    Packet large = MakePacket(static_cast<int>(kLeastReturnedBlock), 4);
    Packet bare(av_packet_alloc());
    const uint8_t* largeData = large->data;
    {
        CPacketBlocks blocks(0);
        blocks.Hold(*kept);
        blocks.Hold(*large);
        blocks.Hold(*bare);
        EXPECT_EQ(blocks.GetBlocksMade(), 1);
        Packet dropped = MakePacket(2000, 5);
        blocks.Hold(*dropped);
    }
    EXPECT_EQ(CPacketBlocks::GetSpareBlocks(), 0);
    EXPECT_TRUE(IsIntact(*kept, 3));
    EXPECT_EQ(large->data, largeData);
    EXPECT_TRUE(IsIntact(*large, 4));
    EXPECT_EQ(bare->buf, nullptr);
    Packet copy(av_packet_clone(kept.get()));
    kept.reset();
    EXPECT_TRUE(IsIntact(*copy, 3));
    copy.reset();
    EXPECT_EQ(CPacketBlocks::GetSpareBlocks(), 0);
}
