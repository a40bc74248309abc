#include "graphics/image/RasterImageBmp.h"

#include "graphics/image/ImageStream.h"

#include <algorithm>
#include <limits>
#include <new>

namespace {

constexpr uint16_t kSignature = 0x4D42; // "BM"
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kOs2HeaderSize = 64;

enum class Compression : uint32_t { None, Rle8, Rle4, Bitfields };

// What follows a count of 0 in run-length data; any higher value is the length of an absolute run.
enum RleEscape { kEndOfLine, kEndOfBitmap, kDelta };

struct BmpHeader {
    bool core = false;
    bool topDown = false;
    int width = 0;
    int height = 0;
    int bitCount = 0;
    Compression compression = Compression::None;
    int xPixelsPerMetre = 0;
    int yPixelsPerMetre = 0;
    uint32_t coloursUsed = 0;
};

struct ColorMasks {
    uint32_t red = 0x7C00;
    uint32_t green = 0x03E0;
    uint32_t blue = 0x001F;
};

uint64_t PixelBytes(const BmpHeader& header) {
    return (uint64_t(header.bitCount) * uint32_t(header.width) + 31) / 32 * 4 * uint32_t(header.height);
}

std::optional<BmpHeader> ReadBmpInfoHeader(CImageStream& stream) {
    std::array<uint8_t, kInfoHeaderSize> bytes{};
    if (!stream.ReadAll(std::span(bytes).first(kCoreHeaderSize)))
        return std::nullopt;
    const uint32_t size = DwordAt(bytes, 0);
    if (size == kCoreHeaderSize)
        return BmpHeader{
            .core = true, .width = WordAt(bytes, 4), .height = WordAt(bytes, 6), .bitCount = WordAt(bytes, 10)};
    if (size < kInfoHeaderSize || !stream.ReadAll(std::span(bytes).subspan(kCoreHeaderSize)))
        return std::nullopt;

    const int32_t height = DwordAt(bytes, 8);
    if (height == std::numeric_limits<int32_t>::min())
        return std::nullopt;
    const BmpHeader header{.topDown = height < 0,
                           .width = int32_t(DwordAt(bytes, 4)),
                           .height = std::abs(height),
                           .bitCount = WordAt(bytes, 14),
                           .compression = Compression(DwordAt(bytes, 16)),
                           .xPixelsPerMetre = int32_t(DwordAt(bytes, 24)),
                           .yPixelsPerMetre = int32_t(DwordAt(bytes, 28)),
                           .coloursUsed = DwordAt(bytes, 32)};

    // A header of another size is trusted only where it describes plain pixels consistently.
    const uint16_t planes = WordAt(bytes, 12);
    const uint32_t imageSize = DwordAt(bytes, 20);
    const bool plain = imageSize == PixelBytes(header) && planes == 1 && header.compression == Compression::None &&
                       header.coloursUsed == 0;
    if (size != kInfoHeaderSize && size != kOs2HeaderSize && !plain)
        return std::nullopt;
    stream.Skip(size - kInfoHeaderSize);
    return header;
}

bool IsSupported(const BmpHeader& header) {
    switch (header.bitCount) {
    case 1:
    case 4:
    case 8:
        return header.compression <= Compression::Rle4;
    case 16:
        return true;
    case 24:
        return header.compression == Compression::None;
    case 32:
        return header.compression == Compression::None || header.compression == Compression::Bitfields;
    default:
        return false;
    }
}

void ReadPalette(CImageStream& stream, const BmpHeader& header, CRasterImage& image) {
    const int64_t entrySize = header.core ? 3 : 4;
    const int64_t inFile = header.coloursUsed ? header.coloursUsed : image.ColoursUsed();
    const int64_t kept = std::min<int64_t>(inFile, image.ColoursUsed());
    for (int i = 0; i < kept; ++i) {
        RgbQuad entry;
        stream.Read(&entry, 1, entrySize);
        image.SetPaletteEntry(i, entry.WithAlpha(0));
    }
    stream.Skip((inFile - kept) * entrySize);
}

ColorMasks ReadMasks(CImageStream& stream) {
    std::array<uint8_t, 12> bytes{};
    stream.ReadAll(bytes);
    return {DwordAt(bytes, 0), DwordAt(bytes, 4), DwordAt(bytes, 8)};
}

bool ReadBitfields(CImageStream& stream, const BmpHeader& header, const ColorMasks& masks, CRasterImage& image) {
    const size_t size = std::clamp<int64_t>(stream.Size() - stream.Tell(), 0, PixelBytes(header));
    const std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[size]);
    return block && image.BitfieldsTo24({block.get(), stream.Read(block.get(), 1, size)}, masks.red, masks.green,
                                        masks.blue, header.bitCount);
}

// Both run-length codings: they differ only in whether a pixel is a byte or a nibble.
class CRunLengthReader {
public:
    CRunLengthReader(CImageStream& stream, Compression compression, CRasterImage& image)
        : m_stream(stream), m_image(image), m_nibbles(compression == Compression::Rle4) {}

    void Read() {
        while (m_y < m_image.Height() && ReadCode()) {
        }
    }

private:
    bool ReadCode() {
        uint8_t code[2];
        if (!m_stream.ReadAll(code))
            return false;
        if (code[0] > 0)
            return PutEncodedRun(code[0], code[1]);
        switch (code[1]) {
        case kEndOfLine:
            m_x = 0;
            ++m_y;
            return true;
        case kEndOfBitmap:
            return false;
        case kDelta:
            return ReadDelta();
        default:
            return ReadAbsoluteRun(code[1]);
        }
    }

    bool ReadDelta() {
        uint8_t delta[2] = {};
        const bool complete = m_stream.ReadAll(delta);
        m_x += delta[0];
        m_y += delta[1];
        return complete;
    }

    bool PutEncodedRun(int count, uint8_t value) {
        for (int i = 0; i < count; ++i) {
            if (!Put(value, i))
                return false;
        }
        return true;
    }

    bool ReadAbsoluteRun(size_t count) {
        const size_t perByte = m_nibbles ? 2 : 1;
        const size_t padded = ((count + perByte - 1) / perByte + 1) / 2 * 2;
        uint8_t bytes[256];
        const size_t received = m_stream.Read(bytes, 1, padded);
        for (size_t i = 0; i < std::min(count, received * perByte); ++i)
            Put(bytes[i / perByte], i);
        return received == padded;
    }

    // Stores pixel number `ordinal` of a run. False when it lies outside: bytes end with their row, nibbles run on
    // into the next one.
    bool Put(uint8_t value, int ordinal) {
        const int64_t x = m_x++;
        const int rowBytes = m_image.EffectiveWidth();
        if (!m_nibbles) {
            if (x < rowBytes)
                m_image.RowAddress(m_y)[x] = value;
            return x < rowBytes;
        }
        if (x / 2 >= int64_t{m_image.Height() - m_y} * rowBytes)
            return false;
        const int nibble = ordinal % 2 ? value & 0x0F : value >> 4;
        uint8_t& byte = m_image.RowAddress(m_y)[x / 2];
        byte = x % 2 ? (byte & 0xF0) | nibble : (byte & 0x0F) | nibble << 4;
        return true;
    }

    CImageStream& m_stream;
    CRasterImage& m_image;
    const bool m_nibbles;
    int64_t m_x = 0;
    int m_y = 0;
};

bool ReadPixels(CImageStream& stream, const BmpHeader& header, const ColorMasks& masks, CRasterImage& image) {
    if (header.bitCount == 16 || header.bitCount == 32)
        return ReadBitfields(stream, header, masks, image);
    if (header.compression == Compression::None)
        stream.Read(image.RowAddress(0), 1, PixelBytes(header));
    else
        CRunLengthReader(stream, header.compression, image).Read();
    return true;
}

} // namespace

bool CRasterImageBmp::Decode(CImageStream& stream) {
    BeginDecode();
    const int64_t start = stream.Tell();
    std::array<uint8_t, 14> fileHeader{};
    if (!stream.ReadAll(fileHeader))
        return false;
    const bool hasFileHeader = WordAt(fileHeader, 0) == kSignature;
    const uint32_t pixelOffset = hasFileHeader ? DwordAt(fileHeader, 10) : 0;
    if (!hasFileHeader)
        stream.Seek(start, SeekOrigin::Start);

    const auto header = ReadBmpInfoHeader(stream);
    if (!header || !IsSupported(*header) || !CreateDecoded(header->width, header->height, header->bitCount, ImageFormat::Bmp))
        return false;
    SetPixelsPerMetre(header->xPixelsPerMetre, header->yPixelsPerMetre);

    if (HasPalette())
        ReadPalette(stream, *header, *this);
    const bool hasMasks = header->bitCount == 16 && header->compression == Compression::Bitfields;
    const ColorMasks masks = hasMasks ? ReadMasks(stream) : ColorMasks{};
    if (pixelOffset)
        stream.Seek(start + pixelOffset, SeekOrigin::Start);
    return ReadPixels(stream, *header, masks, *this) && (!header->topDown || FlipVertical());
}
