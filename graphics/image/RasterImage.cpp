#include "graphics/image/RasterImage.h"

#include "common/foundation/Format.h"
#include "graphics/image/Pixels32.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr int kDefaultDpi = 96;
constexpr int kMaxErrorLength = 255;

// Untouched pages cost nothing, so a damaged file that claims a huge size stays cheap.
std::shared_ptr<uint8_t[]> AllocateZeroed(size_t bytes) {
    auto* block = static_cast<uint8_t*>(std::calloc(bytes, 1));
    return block ? std::shared_ptr<uint8_t[]>(block, std::free) : nullptr;
}

int StoredBitCount(int bitCount) {
    return bitCount <= 1 ? 1 : bitCount <= 4 ? 4 : bitCount <= 8 ? 8 : 24;
}

int ToPixelsPerMetre(int dpi) {
    constexpr double kInchesPerMetre = 39.37007874015748;
    return static_cast<int>(std::min<double>(std::floor(dpi * kInchesPerMetre + 0.5), std::numeric_limits<int>::max()));
}

} // namespace

CRasterImage::CRasterImage(ImageFormat format) {
    m_info.format = format;
}

CRasterImage::CRasterImage(int width, int height, int bitCount, ImageFormat format) : CRasterImage(format) {
    Create(width, height, bitCount, format);
}

CRasterImage::CRasterImage(const CRasterImage& source, bool copyPixels, bool copyAlpha) {
    CopyFrom(source, copyPixels, copyAlpha);
}

CRasterImage::~CRasterImage() = default;

bool CRasterImage::Decode(CImageStream&) {
    return false;
}

bool CRasterImage::Encode(CImageStream&) {
    return false;
}

bool CRasterImage::Create(int width, int height, int bitCount, ImageFormat format) {
    if (!Destroy() || Pixels32Bytes(width, height) == 0)
        return false;
    m_info.width = width;
    m_info.height = height;
    m_info.bitCount = StoredBitCount(bitCount);
    // No padded row is longer than its 32-bit form, so this cannot overflow either.
    m_info.effectiveWidth = static_cast<int>((int64_t{width} * m_info.bitCount + 31) / 32 * 4);
    m_info.coloursImportant = 0;
    m_info.format = format;
    m_dib = AllocateZeroed(DibSize());
    if (m_dib)
        WriteDibHeader();
    return HasPixels();
}

bool CRasterImage::CreateDecoded(int width, int height, int bitCount, ImageFormat format) {
    if (!FitsDecodeLimit(width, height))
        return Fail(Format("The picture is too large: %d x %d", width, height));
    return Create(width, height, bitCount, format);
}

bool CRasterImage::CreateLike(const CRasterImage& model, int width, int height, int bitCount) {
    if (&model == this || !Destroy())
        return false;
    m_info = model.m_info;
    if (!model.HasPixels() || !Create(width, height, bitCount, model.FormatType()))
        return false;
    if (BitCount() == model.BitCount())
        SetPaletteQuads(model.PaletteData());
    return true;
}

bool CRasterImage::Destroy() {
    if (m_ghostOwner)
        return false;
    m_dib.reset();
    m_alpha.reset();
    m_nearest.reset();
    return true;
}

bool CRasterImage::CopyFrom(const CRasterImage& source, bool copyPixels, bool copyAlpha) {
    if (&source == this)
        return HasPixels();
    if (!CreateLike(source, source.Width(), source.Height(), source.BitCount()))
        return false;
    if (copyPixels)
        std::memcpy(m_dib.get(), source.m_dib.get(), DibSize());
    if (copyAlpha && source.HasAlpha()) {
        if (!CreateAlpha())
            return false;
        std::ranges::copy(source.AlphaPlane(), m_alpha.get());
    }
    return true;
}

bool CRasterImage::AdoptBuffers(CRasterImage& source) {
    if (&source == this)
        return true;
    if (!Destroy())
        return false;
    m_info = std::exchange(source.m_info, {});
    m_dib = std::move(source.m_dib);
    m_alpha = std::move(source.m_alpha);
    return true;
}

void CRasterImage::ShareBuffers(CRasterImage& source) {
    m_info = source.m_info;
    m_dib = source.m_dib;
    m_alpha = source.m_alpha;
    m_nearest.reset();
    m_ghostOwner = &source;
}

const uint8_t* CRasterImage::RowAddress(int y) const {
    return HasPixels() && y >= 0 && y < Height() ? Row(y) : nullptr;
}

void CRasterImage::SetResolutionX(int dpi) {
    m_info.xResolution = dpi < 1 ? kDefaultDpi : dpi;
    m_info.xPixelsPerMetre = ToPixelsPerMetre(m_info.xResolution);
}

void CRasterImage::SetResolutionY(int dpi) {
    m_info.yResolution = dpi < 1 ? kDefaultDpi : dpi;
    m_info.yPixelsPerMetre = ToPixelsPerMetre(m_info.yResolution);
}

void CRasterImage::SetPixelsPerMetre(int x, int y) {
    m_info.xPixelsPerMetre = x;
    m_info.yPixelsPerMetre = y;
}

uint32_t CRasterImage::CodecOption(ImageFormat format) const {
    return m_info.codecOptions[OptionSlot(format)];
}

void CRasterImage::SetCodecOption(uint32_t value, ImageFormat format) {
    m_info.codecOptions[OptionSlot(format)] = value;
}

void CRasterImage::BeginDecode() {
    Destroy();
    m_lastError.clear();
    m_info.transparentIndex = kNoTransparency;
    m_info.transparentColor = {};
    m_info.attributes.alphaPaletteEnabled = false;
}

bool CRasterImage::Fail(const QString& reason) {
    m_lastError = reason.left(kMaxErrorLength);
    return false;
}

void CRasterImage::WriteDibHeader() {
    constexpr int kPlanes = 1;
    constexpr int kUncompressed = 0;
    const int32_t fields[] = {kDibHeaderSize,    Width(),
                              Height(),          kPlanes | BitCount() << 16,
                              kUncompressed,     static_cast<int32_t>(ImageSize()),
                              PixelsPerMetreX(), PixelsPerMetreY(),
                              ColoursUsed(),     ColoursImportant()};
    static_assert(sizeof fields == kDibHeaderSize);
    qToLittleEndian<int32_t>(fields, std::size(fields), m_dib.get());
}
