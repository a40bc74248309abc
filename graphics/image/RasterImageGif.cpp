#include "graphics/image/RasterImageGif.h"

#include "graphics/image/GifLzwDecoder.h"
#include "graphics/image/ImageStream.h"

#include <cstring>
#include <vector>

namespace {

enum GifBlock { kExtension = 0x21, kImage = 0x2C, kTrailer = 0x3B };
enum GifExtension { kGraphicControl = 0xF9, kApplication = 0xFF };
enum GifFlag { kHasTable = 0x80, kInterlaced = 0x40, kTableSizeMask = 0x07, kHasTransparency = 0x01 };

struct GifDescriptor {
    int left;
    int top;
    int width;
    int height;
    uint8_t flags;
};

struct GraphicControl {
    bool transparent = false;
    int delay = 0;
    uint8_t transparentIndex = 0;
};

int TableEntries(uint8_t flags) {
    return 2 << (flags & kTableSizeMask);
}

// The stored (bottom-up) row of each line of a picture, in the order of the file.
std::vector<int> RowOrder(const GifDescriptor& descriptor) {
    struct Pass {
        int first;
        int step;
    };
    constexpr Pass kPlain[] = {{0, 1}};
    constexpr Pass kFourPasses[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
    std::vector<int> rows;
    for (const Pass& pass : descriptor.flags& kInterlaced ? std::span<const Pass>(kFourPasses) : kPlain) {
        for (int line = pass.first; line < descriptor.height; line += pass.step)
            rows.push_back(descriptor.height - 1 - line);
    }
    return rows;
}

class CGifReader {
public:
    CGifReader(CImageStream& stream, CRasterImage& canvas) : m_stream(stream), m_canvas(canvas) {}

    bool ReadScreen() {
        std::array<uint8_t, 13> bytes;
        if (!m_stream.ReadAll(bytes) || std::memcmp(bytes.data(), "GIF8", 4) != 0)
            return false;
        m_width = WordAt(bytes, 6);
        m_height = WordAt(bytes, 8);
        const uint8_t flags = bytes[10];
        m_hasGlobalTable = flags & kHasTable;
        m_tableEntries = TableEntries(flags);
        ReadTable(flags);
        return true;
    }

    bool ReadPictures() {
        m_canvas.Attrs().framesFound = CountGifFrames();
        while (const auto descriptor = FindImage(/*stopAtBadExtension=*/true)) {
            if (!ReadImage(*descriptor))
                return false;
            if (!m_mosaic && m_imagesRead > m_canvas.Attrs().frameToDecode)
                break;
        }
        m_canvas.Attrs().frameDelay = m_control.delay;
        if (m_mosaic && m_control.transparent) {
            m_canvas.SetTransparentColor(m_frame.TransparentColor());
            m_canvas.SetTransparentIndex(0);
        }
        return m_imagesRead > 0;
    }

private:
    // Leaves the stream, and the transparency in force, as they were at the start.
    int CountGifFrames() {
        const int64_t start = m_stream.Tell();
        int count = 0;
        for (; const auto descriptor = FindImage(/*stopAtBadExtension=*/false); ++count) {
            const int tableBytes = descriptor->flags & kHasTable ? 3 * TableEntries(descriptor->flags) : 0;
            m_stream.Skip(tableBytes + 1); // and the minimum code size
            SkipGifSubBlocks(m_stream);
        }
        m_stream.Seek(start, SeekOrigin::Start);
        m_control = {};
        m_frame.SetTransparentIndex(CRasterImage::kNoTransparency);
        return count;
    }

    // Reads on to the next picture that fits the screen. After a stray byte a block counts only if a 0 precedes it.
    std::optional<GifDescriptor> FindImage(bool stopAtBadExtension) {
        bool blockMayStart = true;
        for (int byte = m_stream.GetC(); byte >= 0; byte = m_stream.GetC()) {
            if (blockMayStart && byte == kTrailer)
                break;
            if (blockMayStart && byte == kExtension) {
                if (!DecodeGifExtension() && stopAtBadExtension)
                    break;
            } else if (blockMayStart && byte == kImage) {
                if (const auto descriptor = ReadFittingDescriptor())
                    return descriptor;
            } else {
                blockMayStart = byte == 0;
            }
        }
        return std::nullopt;
    }

    std::optional<GifDescriptor> ReadFittingDescriptor() {
        std::array<uint8_t, 9> bytes;
        if (!m_stream.ReadAll(bytes))
            return std::nullopt;
        const GifDescriptor descriptor{WordAt(bytes, 0), WordAt(bytes, 2), WordAt(bytes, 4), WordAt(bytes, 6),
                                       bytes[8]};
        if (descriptor.left + descriptor.width > m_width || descriptor.top + descriptor.height > m_height)
            return std::nullopt;
        return descriptor;
    }

    bool DecodeGifExtension() {
        constexpr int kIdentifierLength = 11;
        const int label = m_stream.GetC();
        if (label < 0 || (label == kGraphicControl && !ReadGraphicControl()))
            return false;
        if (label == kApplication && (m_stream.GetC() != kIdentifierLength || !m_stream.Skip(kIdentifierLength)))
            return false;
        SkipGifSubBlocks(m_stream);
        return true;
    }

    bool ReadGraphicControl() {
        std::array<uint8_t, 5> bytes;
        if (!m_stream.ReadAll(bytes) || bytes[0] != 4)
            return false;
        m_control = {(bytes[1] & kHasTransparency) != 0, WordAt(bytes, 2), bytes[4]};
        if (m_control.transparent)
            m_frame.SetTransparentIndex(m_control.transparentIndex);
        return true;
    }

    // A local table also serves the pictures that follow.
    void ReadTable(uint8_t flags) {
        if (!(flags & kHasTable))
            return;
        m_tableEntries = TableEntries(flags);
        m_table.assign(3 * m_tableEntries, 0);
        m_stream.ReadAll(m_table);
    }

    bool ReadImage(const GifDescriptor& descriptor) {
        ReadTable(descriptor.flags);
        if (!CreateFrame(descriptor) || (m_imagesRead == 0 && !CreateCanvas(descriptor)))
            return false;
        const std::vector<int> rows = RowOrder(descriptor);
        MixGifFrame(descriptor, rows, DecodeFrame(rows));
        ++m_imagesRead;
        return true;
    }

    bool CreateFrame(const GifDescriptor& descriptor) {
        const int bitCount = m_tableEntries <= 2 ? 1 : m_tableEntries <= 16 ? 4 : 8;
        if (!m_frame.CreateDecoded(descriptor.width, descriptor.height, bitCount, ImageFormat::Gif))
            return false;
        m_frame.SetPaletteRgb(m_table);
        if (m_frame.IsTransparent() && !m_table.empty()) {
            for (int i = m_tableEntries; i < m_frame.ColoursUsed(); ++i)
                m_frame.SetPaletteEntry(i, RgbQuad::FromGrey(255));
        }
        return true;
    }

    bool CreateCanvas(const GifDescriptor& first) {
        m_mosaic =
            !m_hasGlobalTable && m_canvas.Attrs().framesFound > 1 && first.width != m_width && first.height != m_height;
        if (!m_canvas.CreateDecoded(m_width, m_height, m_mosaic ? 24 : m_frame.BitCount(), ImageFormat::Gif))
            return false;
        if (!m_mosaic) {
            m_canvas.ClearPixels(m_control.transparentIndex);
            m_canvas.SetTransparentIndex(m_frame.TransparentIndex());
        }
        return true;
    }

    // Gives the number of lines that the data held.
    size_t DecodeFrame(std::span<const int> rows) {
        const int64_t dataStart = m_stream.Tell();
        size_t delivered = 0;
        CGifLzwDecoder decoder(m_stream, m_frame.Width(), [&](std::span<const uint8_t> line) {
            PutGifLine(line, rows[delivered]);
            return ++delivered != rows.size();
        });
        if (!decoder.DecodeLzw())
            SeekNextGifImage(dataStart);
        return delivered;
    }

    void PutGifLine(std::span<const uint8_t> line, int y) {
        for (size_t x = 0; x < line.size(); ++x)
            m_frame.SetPixelIndex(x, y, line[x]);
    }

    // The lengths inside damaged data cannot be trusted, so the next picture is searched for.
    void SeekNextGifImage(int64_t start) {
        m_stream.Seek(start, SeekOrigin::Start);
        for (int previous = 0, byte; (byte = m_stream.GetC()) >= 0; previous = byte) {
            if (byte == kImage && previous == 0) {
                m_stream.Skip(-1);
                return;
            }
        }
    }

    // The lines that the data never reached hold index 0 throughout, and are filled rather than mixed pixel by
    // pixel: a file of a few bytes may describe a picture of millions of pixels.
    void MixGifFrame(const GifDescriptor& descriptor, std::span<const int> rows, size_t delivered) {
        const int bottom = m_height - descriptor.top - descriptor.height;
        for (size_t line = 0; line < rows.size(); ++line) {
            if (line < delivered)
                MixGifRow(descriptor.left, rows[line], bottom + rows[line]);
            else
                FillWithFirstEntry(descriptor.left, bottom + rows[line]);
        }
        m_canvas.SetPaletteQuads(m_frame.PaletteData());
    }

    void MixGifRow(int left, int y, int canvasY) {
        for (int x = 0; x < m_frame.Width(); ++x) {
            if (m_mosaic)
                m_canvas.SetPixelColor(left + x, canvasY, m_frame.PixelColorUnchecked(x, y));
            else if (!m_frame.IsKeyedOut(x, y))
                m_canvas.SetPixelIndex(left + x, canvasY, m_frame.PixelIndexUnchecked(x, y));
        }
    }

    // What MixGifRow does with a row of index 0.
    void FillWithFirstEntry(int left, int canvasY) {
        const int right = left + m_frame.Width();
        uint8_t* const row = m_canvas.RowAddress(canvasY);
        if (m_mosaic) {
            const RgbQuad color = m_frame.PaletteEntry(0);
            for (int x = left; x < right; ++x)
                std::memcpy(row + 3 * ptrdiff_t{x}, &color, 3);
            return;
        }
        if (m_frame.IsTransparent() && m_frame.TransparentIndex() == 0)
            return;
        // The whole bytes at once, the pixels that share a byte with others one by one.
        const int perByte = 8 / m_canvas.BitCount();
        const int firstWhole = std::min(right, (left + perByte - 1) / perByte * perByte);
        const int endWhole = std::max(firstWhole, right / perByte * perByte);
        for (int x = left; x < firstWhole; ++x)
            m_canvas.SetPixelIndex(x, canvasY, 0);
        std::memset(row + firstWhole / perByte, 0, (endWhole - firstWhole) / perByte);
        for (int x = endWhole; x < right; ++x)
            m_canvas.SetPixelIndex(x, canvasY, 0);
    }

    CImageStream& m_stream;
    CRasterImage& m_canvas;
    CRasterImage m_frame; // its transparent index stays in force from one picture to the next
    int m_width = 0;
    int m_height = 0;
    bool m_hasGlobalTable = false;
    int m_tableEntries = 0;
    std::vector<uint8_t> m_table; // red, green, blue; empty while the file has given none
    GraphicControl m_control;
    bool m_mosaic = false;
    int m_imagesRead = 0;
};

} // namespace

bool CRasterImageGif::Decode(CImageStream& stream) {
    BeginDecode();
    CGifReader reader(stream, *this);
    if (!reader.ReadScreen())
        return Fail("Not a GIF file");
    return reader.ReadPictures() || Fail("The file holds no readable picture");
}
