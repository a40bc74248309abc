#include "graphics/image/GifLzwDecoder.h"

#include "graphics/image/ImageStream.h"

void SkipGifSubBlocks(CImageStream& stream) {
    for (int length = stream.GetC(); length > 0; length = stream.GetC())
        stream.Skip(length);
}

CGifLzwDecoder::CGifLzwDecoder(CImageStream& stream, int width, LineSink sink)
    : m_stream(stream), m_width(width), m_sink(std::move(sink)) {}

bool CGifLzwDecoder::DecodeLzw() {
    m_minimumCodeSize = m_stream.GetC();
    if (m_minimumCodeSize < 2 || m_minimumCodeSize > 9)
        return false;
    InitLzwTable();

    bool afterClear = false;
    int code = GetNextLzwCode();
    for (; code != EndCode() && code != kNoMoreData; code = GetNextLzwCode()) {
        if (code == m_clearCode)
            InitLzwTable();
        else if (!(afterClear ? PutFirstCode(code) : PutCode(code)))
            break;
        afterClear = code == m_clearCode;
    }
    if (code == EndCode() && !m_line.empty())
        m_sink(m_line);

    if (!m_blocksEnded && m_stream.Skip(m_blockBytesLeft))
        SkipGifSubBlocks(m_stream);
    return !m_badCodes;
}

void CGifLzwDecoder::InitLzwTable() {
    m_codeSize = m_minimumCodeSize + 1;
    m_clearCode = 1 << m_minimumCodeSize;
    m_nextFreeCode = FirstFreeCode();
}

int CGifLzwDecoder::GetNextLzwCode() {
    while (m_bitCount < m_codeSize) {
        const int byte = GetGifByte();
        if (byte == kNoMoreData)
            return m_blocksEnded ? EndCode() : kNoMoreData;
        m_bits |= uint32_t(byte) << m_bitCount;
        m_bitCount += 8;
    }
    const int code = m_bits & ((1 << m_codeSize) - 1);
    m_bits >>= m_codeSize;
    m_bitCount -= m_codeSize;
    return code;
}

int CGifLzwDecoder::GetGifByte() {
    if (m_blockBytesLeft == 0) {
        const int length = m_stream.GetC();
        m_blocksEnded = length == 0;
        if (length <= 0)
            return kNoMoreData;
        m_blockBytesLeft = length;
    }
    --m_blockBytesLeft;
    return m_stream.GetC();
}

bool CGifLzwDecoder::PutFirstCode(int code) {
    m_oldCode = code < m_nextFreeCode ? code : 0;
    m_firstCharacter = m_oldCode;
    return PutPixel(m_firstCharacter);
}

bool CGifLzwDecoder::PutCode(int code) {
    size_t depth = 0;
    int link = code;
    if (code >= m_nextFreeCode) {
        m_badCodes |= code > m_nextFreeCode;
        m_stack[depth++] = m_firstCharacter;
        link = m_oldCode;
    }
    for (; link >= FirstFreeCode(); link = m_prefix[link]) {
        // A bad code that became a prefix can close the chain into a loop.
        if (depth == m_stack.size() - 1)
            return false;
        m_stack[depth++] = m_suffix[link];
    }
    m_stack[depth++] = link;
    AddTableEntry(link, code);

    while (depth > 0) {
        if (!PutPixel(m_stack[--depth]))
            return false;
    }
    return true;
}

void CGifLzwDecoder::AddTableEntry(uint8_t character, int code) {
    if (m_nextFreeCode == kTableSize)
        return;
    m_suffix[m_nextFreeCode] = m_firstCharacter = character;
    m_prefix[m_nextFreeCode] = m_oldCode;
    m_oldCode = code;
    if (++m_nextFreeCode >= 1 << m_codeSize && m_codeSize < kMaxCodeSize)
        ++m_codeSize;
}

bool CGifLzwDecoder::PutPixel(uint8_t index) {
    m_line.push_back(index);
    if (m_line.size() < m_width)
        return true;
    const bool accepted = m_sink(m_line);
    m_line.clear();
    return accepted;
}
