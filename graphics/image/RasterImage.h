#pragma once

#include "graphics/image/RgbQuad.h"

#include <QString>
#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <span>
#include <utility>

class CImageStream;

enum class ImageFormat { None, Bmp, Gif, Jpeg, Png, Tga };

// The picture inside the image library: a packed device-independent bitmap of 1, 4, 8 or 24 bits a pixel with its
// palette, and beside it an optional plane of opacities (255 opaque). Rows are bottom-up, so y counts from the bottom
// line, and padded to 4 bytes. Each codec is a subclass.
//
// An image belongs to one thread at a time; only the progress and the escape flag may be used from another. On an
// empty image every operation does nothing and gives 0, null or false. Whole-image operations are in Resample.h and
// the Raster*.h files.
class CRasterImage {
public:
    static constexpr int kNoTransparency = -1;

    // Plain settings that travel with the pixels when they are copied, adopted or shared.
    struct Attributes {
        uint8_t quality = 90;
        uint8_t jpegScaleDenominator = 0; // 0 is full size
        uint8_t alphaMaximum = 255;       // scales the alpha plane when encoding and compositing
        bool alphaPaletteEnabled = false; // the palette's fourth bytes are opacities
        bool enabled = true;              // drawn into device contexts only while set
        int frameToDecode = 0;
        int framesFound = 0;
        int frameDelay = 0; // 1/100 s
        int xOffset = 0;
        int yOffset = 0;
    };

    explicit CRasterImage(ImageFormat format = ImageFormat::None);
    CRasterImage(int width, int height, int bitCount, ImageFormat format = ImageFormat::None);
    CRasterImage(const CRasterImage& source, bool copyPixels = true, bool copyAlpha = true);
    CRasterImage& operator=(const CRasterImage&) = delete;
    virtual ~CRasterImage();

    // False on failure, with the reason, where the codec has one, in LastError. They never throw.
    virtual bool Decode(CImageStream& stream);
    virtual bool Encode(CImageStream& stream);
    const QString& LastError() const { return m_lastError; }

    // Buffers

    // Black pixels and palette, no alpha plane. The bit count is rounded up to 1, 4, 8 or 24. False, leaving the image
    // empty, for a side below 1, a size that no 32-bit pixel buffer could hold, or lack of memory.
    bool Create(int width, int height, int bitCount, ImageFormat format);
    // The most pixels that a decoder gives a picture: 8192 x 8192, which take 256 MiB at 32 bits. A file can claim
    // far more in a few bytes, and the pages that show pictures are much smaller.
    static constexpr int64_t kMaxDecodedPixels = int64_t{8192} * 8192;
    static bool FitsDecodeLimit(int64_t width, int64_t height) { return width * height <= kMaxDecodedPixels; }
    // As Create, for a decoder, which says so before anything is allocated when the size is above that limit.
    bool CreateDecoded(int width, int height, int bitCount, ImageFormat format);
    // As Create, with the model's attributes, transparency, resolution and, at the same depth, its palette.
    bool CreateLike(const CRasterImage& model, int width, int height, int bitCount);
    // Frees the buffers; width and height still read as before. False for an image that shares another's buffers.
    bool Destroy();
    bool CopyFrom(const CRasterImage& source, bool copyPixels = true, bool copyAlpha = true);
    // Takes everything over and leaves the source empty, 0 x 0.
    bool AdoptBuffers(CRasterImage& source);
    // Shows the source's pixels from now on, can never be created again, and must not outlive the source.
    void ShareBuffers(CRasterImage& source);

    bool HasPixels() const { return m_dib != nullptr; }
    int Width() const { return m_info.width; }
    int Height() const { return m_info.height; }
    int BitCount() const { return m_info.bitCount; }
    // The bit count, plus 8 with an alpha plane.
    int BitsPerPixel() const { return BitCount() + (HasAlpha() ? 8 : 0); }
    // 4 with an alpha plane, else 2 for true colour and 1 for a palette.
    int ColorTypeFlags() const { return HasAlpha() ? 4 : BitCount() > 8 ? 2 : 1; }
    // Bytes from one row to the next.
    int EffectiveWidth() const { return m_info.effectiveWidth; }
    bool Contains(int x, int y) const { return x >= 0 && x < Width() && y >= 0 && y < Height(); }
    ImageFormat FormatType() const { return m_info.format; }

    // Null outside the image.
    const uint8_t* RowAddress(int y) const;
    uint8_t* RowAddress(int y) { return const_cast<uint8_t*>(std::as_const(*this).RowAddress(y)); }
    // The 40-byte header as Create wrote it, the palette and the rows.
    std::span<const uint8_t> DibBlock() const { return {m_dib.get(), HasPixels() ? DibSize() : 0}; }
    size_t DibSize() const { return RowsOffset() + ImageSize(); }

    // Settings

    Attributes& Attrs() { return m_info.attributes; }
    const Attributes& Attrs() const { return m_info.attributes; }
    // In dots per inch; below 1 means 96.
    void SetResolutionX(int dpi);
    void SetResolutionY(int dpi);
    int ResolutionX() const { return m_info.xResolution; }
    int ResolutionY() const { return m_info.yResolution; }
    void SetPixelsPerMetre(int x, int y);
    int PixelsPerMetreX() const { return m_info.xPixelsPerMetre; }
    int PixelsPerMetreY() const { return m_info.yPixelsPerMetre; }
    // One word for each codec, which fixes its meaning. None stands for the image's own format.
    uint32_t CodecOption(ImageFormat format = ImageFormat::None) const;
    void SetCodecOption(uint32_t value, ImageFormat format = ImageFormat::None);

    int Progress() const { return m_progress; }
    void SetProgress(int percent) const { m_progress = percent; }
    // Asks a running decode or transform to stop after its current row.
    void SetEscape(bool escape) { m_escape = escape; }
    bool Escape() const { return m_escape; }

    // Palette. An index is taken modulo 256; one beyond the palette reads as zeros and is not written.

    // 2, 16 or 256; 0 for true colour.
    int ColoursUsed() const { return BitCount() > 0 && BitCount() <= 8 ? 1 << BitCount() : 0; }
    bool HasPalette() const { return HasPixels() && ColoursUsed() > 0; }
    // How many leading entries NearestIndex may choose from; 0 is all.
    int ColoursImportant() const { return m_info.coloursImportant; }
    void SetColoursImportant(int count);
    std::span<const RgbQuad> PaletteData() const;
    RgbQuad PaletteEntry(int index) const;
    void SetPaletteEntry(int index, RgbQuad color);
    void SetPaletteQuads(std::span<const RgbQuad> entries);
    // From red, green, blue triples; the fourth bytes stay.
    void SetPaletteRgb(std::span<const uint8_t> triples);
    // Missing green is red; missing blue is green.
    void SetPaletteChannels(std::span<const uint8_t> red, std::span<const uint8_t> green = {},
                            std::span<const uint8_t> blue = {});
    void SetGreyRamp();
    bool IsGreyRamp() const;
    // Swaps two entries and the pixels that use them, so the picture looks the same.
    void SwapPaletteIndices(int first, int second);
    // The first entry at the smallest distance.
    uint8_t NearestIndex(RgbQuad color) const;

    // Pixels

    // Outside the image: the transparent index, or without one the first stored byte.
    uint8_t PixelIndex(int x, int y) const;
    uint8_t PixelIndexUnchecked(int x, int y) const;
    void SetPixelIndex(int x, int y, uint8_t index);
    // Outside the image: the transparent colour, or without one pixel (0, 0).
    RgbQuad PixelColor(int x, int y, bool withAlpha = true) const;
    // The whole palette entry; for true colour the fourth byte is the alpha plane's, or 0 without one.
    RgbQuad PixelColorUnchecked(int x, int y) const;
    // A palette image takes the nearest entry and leaves its alpha plane alone.
    void SetPixelColor(int x, int y, RgbQuad color, bool setAlpha = false);
    // Sets every pixel of a palette image to the index, and every byte of a true-colour one to the value.
    void ClearPixels(uint8_t value);
    bool FlipVertical();
    bool MirrorHorizontal();

    // Alpha plane

    bool HasAlpha() const { return m_alpha != nullptr; }
    // Opaque, unless there is one already.
    bool CreateAlpha();
    void DeleteAlpha() { m_alpha.reset(); }
    // Width x height bytes, bottom-up, without padding.
    std::span<uint8_t> AlphaPlane() { return {m_alpha.get(), HasAlpha() ? PixelCount() : 0}; }
    std::span<const uint8_t> AlphaPlane() const { return {m_alpha.get(), HasAlpha() ? PixelCount() : 0}; }
    uint8_t* AlphaByteAddress(int x, int y);
    uint8_t AlphaAt(int x, int y) const { return HasAlpha() && Contains(x, y) ? AlphaAtUnchecked(x, y) : 0; }
    uint8_t AlphaAtUnchecked(int x, int y) const { return m_alpha[y * Width() + x]; }
    void SetAlpha(int x, int y, uint8_t value);
    bool FlipAlpha();
    bool MirrorAlpha();

    // Transparency. In a true-colour image any index of 0 or more switches the transparent colour on.

    int TransparentIndex() const { return m_info.transparentIndex; }
    void SetTransparentIndex(int index) { m_info.transparentIndex = index; }
    bool IsTransparent() const { return TransparentIndex() >= 0; }
    void SetTransparentColor(RgbQuad color) { m_info.transparentColor = color.WithAlpha(0); }
    // The transparent palette entry where there is one, else the stored colour.
    RgbQuad TransparentColor() const;
    // What SetTransparentColor stored: the key colour, or a file's background.
    RgbQuad StoredTransparentColor() const { return m_info.transparentColor; }
    // The pixel, which must be inside, has the transparent index or, in true colour, the transparent colour.
    bool IsKeyedOut(int x, int y) const;

    // For the codecs

    // One row of a true-colour image with an alpha plane, from or to width x 4 bytes blue, green, red, alpha.
    void SetRowBgra(int y, const uint8_t* source);
    void GetRowBgra(int y, uint8_t* destination) const;
    // Turns the triples of one true-colour row from RGB to BGR or back.
    void SwapRedBlue(std::span<uint8_t> row) const;
    // Fills a true-colour image from bottom-up rows of 16 bits (padded to 4 bytes; masks contiguous, blue lowest) or of
    // 32 bits (masks ignored). Pixels that the source is too short for stay. False for masks that give no colours.
    bool BitfieldsTo24(std::span<const uint8_t> source, uint32_t redMask, uint32_t greenMask, uint32_t blueMask,
                       int sourceBitCount);

protected:
    // Empties the image and forgets the last file's transparency and error, before a decode.
    void BeginDecode();
    // Records the reason and returns false.
    bool Fail(const QString& reason);
    // Makes the transparent entry the first, also for the image whose buffers this one shares.
    void MoveTransparentEntryToFront();

private:
    static constexpr size_t kDibHeaderSize = 40;

    struct Info {
        int width = 0;
        int height = 0;
        int bitCount = 0;
        int effectiveWidth = 0;
        int coloursImportant = 0;
        ImageFormat format = ImageFormat::None;
        int transparentIndex = kNoTransparency;
        RgbQuad transparentColor;
        int xResolution = 96;
        int yResolution = 96;
        int xPixelsPerMetre = 3780;
        int yPixelsPerMetre = 3780;
        std::array<uint32_t, size_t(ImageFormat::Tga) + 1> codecOptions{};
        Attributes attributes;
    };

    struct NearestMemo {
        RgbQuad color;
        uint8_t index;
    };

    size_t PixelCount() const { return size_t(Width()) * Height(); }
    size_t ImageSize() const { return size_t(EffectiveWidth()) * Height(); }
    size_t RowsOffset() const { return kDibHeaderSize + ColoursUsed() * sizeof(RgbQuad); }
    uint8_t* Row(int y) const { return m_dib.get() + RowsOffset() + size_t(EffectiveWidth()) * y; }
    size_t OptionSlot(ImageFormat format) const { return size_t(format == ImageFormat::None ? FormatType() : format); }
    std::span<RgbQuad> EditPalette();
    void WriteDibHeader();

    Info m_info;
    std::shared_ptr<uint8_t[]> m_dib;
    std::shared_ptr<uint8_t[]> m_alpha;
    CRasterImage* m_ghostOwner = nullptr; // whose buffers this image shares
    mutable std::optional<NearestMemo> m_nearest;
    mutable std::atomic<int> m_progress = 0;
    std::atomic<bool> m_escape = false;
    QString m_lastError;
};
