#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class CImageStream;

// Unpacks the pixel data of one GIF picture: the minimum code size, then LZW codes in sub-blocks.
class CGifLzwDecoder {
public:
    // Receives a line of one index a byte, the last one perhaps short. Returning false ends the picture.
    using LineSink = std::function<bool(std::span<const uint8_t>)>;

    CGifLzwDecoder(CImageStream& stream, int width, LineSink sink);

    // Delivers as many lines as the data holds, once. True when the data was sound; the stream then stands behind it.
    bool DecodeLzw();

private:
    static constexpr int kMaxCodeSize = 12;
    static constexpr int kTableSize = 1 << kMaxCodeSize;
    static constexpr int kNoMoreData = -1;

    int EndCode() const { return m_clearCode + 1; }
    int FirstFreeCode() const { return m_clearCode + 2; }

    void InitLzwTable();
    int GetNextLzwCode();
    int GetGifByte();
    bool PutFirstCode(int code);
    bool PutCode(int code);
    void AddTableEntry(uint8_t character, int code);
    bool PutPixel(uint8_t index);

    CImageStream& m_stream;
    const size_t m_width;
    const LineSink m_sink;
    std::vector<uint8_t> m_line;

    int m_blockBytesLeft = 0;
    bool m_blocksEnded = false;
    uint32_t m_bits = 0;
    int m_bitCount = 0;

    int m_minimumCodeSize = 0;
    int m_codeSize = 0;
    int m_clearCode = 0;
    int m_nextFreeCode = 0;
    int m_oldCode = 0;
    uint8_t m_firstCharacter = 0;
    bool m_badCodes = false;
    std::array<uint16_t, kTableSize> m_prefix{};
    std::array<uint8_t, kTableSize> m_suffix{};
    std::array<uint8_t, kTableSize + 1> m_stack{};
};

// Passes over sub-blocks, up to and including the empty one that ends them.
void SkipGifSubBlocks(CImageStream& stream);
