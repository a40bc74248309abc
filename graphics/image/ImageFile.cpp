#include "graphics/image/ImageFile.h"

#include "common/foundation/Bytes.h"
#include "graphics/image/ImageStream.h"
#include "graphics/image/RasterImageBmp.h"
#include "graphics/image/RasterImageGif.h"
#include "graphics/image/RasterImageJpg.h"
#include "graphics/image/RasterImagePng.h"
#include "graphics/image/RasterImageTga.h"
#include "platform/system/File.h"
#include "platform/system/Path.h"
#include "platform/system/Resources.h"

#include <QDirIterator>
#include <QFile>
#include <algorithm>
#include <cstring>

namespace {

constexpr uint8_t kOpaque = 255;

template <typename File>
std::unique_ptr<CImageFile> Make() {
    return std::make_unique<File>();
}

constexpr struct {
    const char* extension;
    std::unique_ptr<CImageFile> (*make)();
} kReaders[] = {
    {".png", Make<CPngImageFile>}, {".jpg", Make<CJpgImageFile>}, {".tga", Make<CTgaImageFile>},
    {".gif", Make<CGifImageFile>}, {".bmp", Make<CBmpImageFile>},
};

QByteArray FindResource(const QString& type, const QString& name) {
    const QDir root(":/");
    QDirIterator files(root.path(), {name + ".*"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo file = files.nextFileInfo();
        if (file.dir().dirName() == type)
            return LoadResource(root.relativeFilePath(file.filePath()));
    }
    return {};
}

void CopyPaletteRow(const CRasterImage& image, int x, int y, std::span<uint32_t> destination) {
    for (uint32_t& pixel : destination) {
        const uint8_t index = image.PixelIndexUnchecked(x++, y);
        const RgbQuad color = image.PaletteEntry(index);
        const uint8_t keyed = index == image.TransparentIndex() ? 0 : kOpaque;
        pixel = (image.HasAlpha() ? color : color.WithAlpha(keyed)).ToArgb();
    }
}

void CopyTrueColorRow(const CRasterImage& image, int x, int y, std::span<uint32_t> destination) {
    const uint8_t* source = image.RowAddress(y) + 3 * x;
    const uint8_t* alpha = image.HasAlpha() ? &image.AlphaPlane()[y * image.Width() + x] : nullptr;
    const bool keyed = image.IsTransparent();
    const RgbQuad key = image.TransparentColor();
    for (uint32_t& pixel : destination) {
        RgbQuad color{source[0], source[1], source[2]};
        color.alpha = alpha ? *alpha++ : keyed && color == key ? 0 : kOpaque;
        pixel = color.ToArgb();
        source += 3;
    }
}

} // namespace

CImageFile::CImageFile(std::unique_ptr<CRasterImage> image) : m_image(std::move(image)) {}

CImageFile::~CImageFile() = default;

CBmpImageFile::CBmpImageFile() : CImageFile(std::make_unique<CRasterImageBmp>()) {}

CGifImageFile::CGifImageFile() : CImageFile(std::make_unique<CRasterImageGif>()) {}

CJpgImageFile::CJpgImageFile() : CImageFile(std::make_unique<CRasterImageJpg>()) {}

CPngImageFile::CPngImageFile() : CImageFile(std::make_unique<CRasterImagePng>()) {}

CTgaImageFile::CTgaImageFile() : CImageFile(std::make_unique<CRasterImageTga>()) {}

bool CImageFile::LoadW(const QString& path) {
    return FileExists(path) && LoadFile(std::fopen(QFile::encodeName(ToSystemPath(path)).constData(), "rbe"));
}

bool CImageFile::LoadFile(FILE* file) {
    if (!file)
        return false;
    CImageFileStream stream(file);
    const bool decoded = m_image->Decode(stream);
    std::fclose(file);
    return decoded;
}

bool CImageFile::LoadMemory(std::span<const uint8_t> block) {
    CImageMemStream stream(block);
    return m_image->Decode(stream);
}

bool CImageFile::LoadResource(const QString& type, const QString& name) {
    const QByteArray bytes = FindResource(type, name);
    return !bytes.isEmpty() && LoadMemory(AsByteSpan(bytes));
}

bool CImageFile::SaveW(const QString& path) {
    const QByteArray bytes = EncodeToMemory();
    return !bytes.isEmpty() && WriteFileAtomically(path, bytes);
}

bool CImageFile::SaveFile(FILE* file) {
    if (!file)
        return false;
    CImageFileStream stream(file);
    const bool written = m_image->Encode(stream) && stream.Flush();
    return std::fclose(file) == 0 && written;
}

QByteArray CImageFile::EncodeToMemory() {
    CImageMemStream stream;
    if (!stream.Open() || !m_image->Encode(stream))
        return {};
    return QByteArrayView(stream.GetBuffer()).toByteArray();
}

bool CImageFile::CreateFromPixels(const void* pixels, int width, int height, int bitsPerPixel, int bytesPerLine,
                                  bool reverseRows) {
    constexpr int kDepths[] = {1, 4, 8, 24, 32};
    if (!pixels || !std::ranges::count(kDepths, bitsPerPixel))
        return false;
    CRasterImage& image = *m_image;
    if (!image.Create(width, height, bitsPerPixel, ImageFormat::None) || (bitsPerPixel == 32 && !image.CreateAlpha()))
        return false;
    image.SetTransparentIndex(CRasterImage::kNoTransparency);
    image.SetGreyRamp();

    const int64_t usedBytes = std::min<int64_t>((int64_t{width} * bitsPerPixel + 7) / 8, std::abs(bytesPerLine));
    for (int line = 0; line < height; ++line) {
        const uint8_t* source = static_cast<const uint8_t*>(pixels) + ptrdiff_t{line} * bytesPerLine;
        const int y = reverseRows ? height - 1 - line : line;
        if (bitsPerPixel == 32)
            image.SetRowBgra(y, source);
        else
            std::memcpy(image.RowAddress(y), source, usedBytes);
    }
    return true;
}

void CImageFile::CopyPixels32Rect(uint32_t* destination, int x, int y, int width, int height) const {
    x = std::max(x, 0);
    y = std::max(y, 0);
    width = width > 0 ? width : GetWidth();
    height = height > 0 ? height : GetHeight();
    const int columns = std::min(width, GetWidth() - x);
    const int rows = std::min(height, GetHeight() - y);
    if (!HasPixels() || columns <= 0)
        return;
    const auto copyRow = m_image->HasPalette() ? CopyPaletteRow : CopyTrueColorRow;
    for (int row = 0; row < rows; ++row)
        copyRow(*m_image, x, y + row, {destination + size_t(height - 1 - row) * width, size_t(columns)});
}

std::unique_ptr<CImageFile> LoadImageFile(const QString& path) {
    for (const auto& reader : kReaders) {
        if (path.endsWith(QLatin1String(reader.extension), Qt::CaseInsensitive)) {
            auto file = reader.make();
            return file->LoadW(path) && file->HasPixels() ? std::move(file) : nullptr;
        }
    }
    return nullptr;
}
