#include "graphics/image/RasterImageTga.h"

#include "graphics/image/ImageStream.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

enum TgaImageType { kColorMapped = 1, kTrueColor = 2, kGrey = 3, kRunLengthFlag = 8 };

struct TgaHeader {
    int idLength;
    bool hasMap;
    int type; // without the run-length flag
    bool runLength;
    int mapLength;
    int mapEntryBits;
    int width;
    int height;
    int pixelBits;
    bool rightToLeft;
    bool topToBottom;
};

std::optional<TgaHeader> ReadHeader(CImageStream& stream) {
    std::array<uint8_t, 18> bytes;
    if (!stream.ReadAll(bytes))
        return std::nullopt;
    const TgaHeader header{.idLength = bytes[0],
                           .hasMap = bytes[1] != 0,
                           .type = bytes[2] & ~kRunLengthFlag,
                           .runLength = (bytes[2] & kRunLengthFlag) != 0,
                           .mapLength = WordAt(bytes, 5),
                           .mapEntryBits = bytes[7],
                           .width = WordAt(bytes, 12),
                           .height = WordAt(bytes, 14),
                           .pixelBits = bytes[16],
                           .rightToLeft = (bytes[17] & 0x10) != 0,
                           .topToBottom = (bytes[17] & 0x20) != 0};
    constexpr int kDepths[] = {8, 15, 16, 24, 32};
    if (header.type < kColorMapped || header.type > kGrey || header.mapLength > 256 ||
        !std::ranges::count(kDepths, header.pixelBits))
        return std::nullopt;
    return header;
}

// A colour of 2, 3 or 4 bytes.
RgbQuad ToColor(std::span<const uint8_t> bytes) {
    if (bytes.size() == 2) {
        const int word = WordAt(bytes, 0);
        return RgbQuad::FromRgb(word >> 7 & 0xF8, word >> 2 & 0xF8, word << 3 & 0xF8);
    }
    return {bytes[0], bytes[1], bytes[2], bytes.size() == 4 ? bytes[3] : uint8_t{0}};
}

void ReadColorMap(CImageStream& stream, const TgaHeader& header, CRasterImage& image) {
    const int bits = header.mapEntryBits;
    const size_t entrySize = bits == 15 || bits == 16 ? 2 : bits == 32 ? 4 : 3;
    for (int i = 0; i < header.mapLength; ++i) {
        uint8_t bytes[4] = {};
        const std::span entry(bytes, entrySize);
        stream.ReadAll(entry);
        image.SetPaletteEntry(i, ToColor(entry).WithAlpha(0));
    }
}

// Delivers the rows in the file's own pixel format. A run-length packet may continue from one row into the next.
class CTgaRowReader {
public:
    CTgaRowReader(CImageStream& stream, const TgaHeader& header)
        : m_stream(stream), m_streamSize(stream.Size()), m_runLength(header.runLength),
          m_pixelSize((header.pixelBits + 7) / 8), m_row(header.width * m_pixelSize) {}

    bool AtEnd() const { return !(m_isRun && m_packetLeft > 0) && m_stream.Tell() >= m_streamSize; }

    // The whole pixels of the next row; fewer than its width where the stream ends.
    std::span<const uint8_t> ReadRow() {
        const size_t width = m_row.size() / m_pixelSize;
        return {m_row.data(), (m_runLength ? ExpandTgaRleLine(width) : ExpandTgaLine(0, width)) * m_pixelSize};
    }

    size_t PixelSize() const { return m_pixelSize; }

private:
    size_t ExpandTgaLine(size_t x, size_t count) { return m_stream.Read(&m_row[x * m_pixelSize], m_pixelSize, count); }

    size_t ExpandTgaRleLine(size_t width) {
        size_t x = 0;
        while (x < width && (m_packetLeft > 0 || StartPacket())) {
            const size_t count = std::min(m_packetLeft, width - x);
            m_packetLeft -= count;
            if (m_isRun) {
                for (size_t i = 0; i < count; ++i)
                    std::memcpy(&m_row[(x + i) * m_pixelSize], m_runPixel, m_pixelSize);
            } else if (const size_t received = ExpandTgaLine(x, count); received < count) {
                return x + received;
            }
            x += count;
        }
        return x;
    }

    bool StartPacket() {
        const int packet = m_stream.GetC();
        m_isRun = packet & 0x80;
        if (packet < 0 || (m_isRun && !m_stream.ReadAll({m_runPixel, m_pixelSize})))
            return false;
        m_packetLeft = (packet & 0x7F) + 1;
        return true;
    }

    CImageStream& m_stream;
    const int64_t m_streamSize;
    const bool m_runLength;
    const size_t m_pixelSize;
    std::vector<uint8_t> m_row;
    size_t m_packetLeft = 0;
    bool m_isRun = false;
    uint8_t m_runPixel[4] = {};
};

void StoreRow(std::span<const uint8_t> pixels, size_t pixelSize, CRasterImage& image, int y) {
    if (pixelSize * 8 == size_t(image.BitCount())) {
        std::ranges::copy(pixels, image.RowAddress(y));
        return;
    }
    for (size_t x = 0; x < pixels.size() / pixelSize; ++x)
        image.SetPixelColor(x, y, ToColor(pixels.subspan(x * pixelSize, pixelSize)), true);
}

} // namespace

bool CRasterImageTga::Decode(CImageStream& stream) {
    BeginDecode();
    const auto header = ReadHeader(stream);
    if (!header || !CreateDecoded(header->width, header->height, header->pixelBits, ImageFormat::Tga) ||
        (header->pixelBits == 32 && !CreateAlpha()))
        return false;

    stream.Skip(header->idLength);
    if (header->hasMap)
        ReadColorMap(stream, *header, *this);
    if (header->type == kGrey)
        SetGreyRamp();

    CTgaRowReader rows(stream, *header);
    for (int line = 0; line < Height(); ++line) {
        if (rows.AtEnd())
            return false;
        StoreRow(rows.ReadRow(), rows.PixelSize(), *this, header->topToBottom ? Height() - 1 - line : line);
    }
    return !header->rightToLeft || MirrorHorizontal();
}
