#include "platform/window/Bitmap.h"

#include "platform/system/Resources.h"
#include "platform/window/internal/Native.h"

#include <QPainter>
#include <QSvgRenderer>
#include <atomic>

namespace {

constexpr uint32_t kOpaque = 0xFF000000;

QImage::Format GetFormat(CBitmap::Alpha alpha) {
    switch (alpha) {
    case CBitmap::Alpha::Straight:
        return QImage::Format_ARGB32;
    case CBitmap::Alpha::Premultiplied:
        return QImage::Format_ARGB32_Premultiplied;
    default:
        return QImage::Format_RGB32;
    }
}

// A copy with alpha in which every pixel has been replaced.
CBitmap MapPixels(const QImage& image, const std::function<QRgb(QRgb)>& change) {
    CBitmap result = FromQt(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    for (uint32_t& pixel : result.EditPixels())
        pixel = change(pixel);
    return result;
}

CBitmap RenderSvg(const QByteArray& svg, CSize size) {
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {};
    if (size.IsEmpty())
        size = {renderer.defaultSize().width(), renderer.defaultSize().height()};
    CBitmap bitmap(size.cx, size.cy, kNoColor);
    QPainter painter(&bitmap.GetNative().image);
    renderer.render(&painter);
    painter.end();
    return bitmap;
}

CBitmap DecodeResource(const QString& name, CSize size) {
    const QByteArray bytes = LoadResource(name);
    if (bytes.isEmpty())
        return {};
    if (name.endsWith(".svg"))
        return RenderSvg(bytes, size);
    const CBitmap bitmap = FromQt(QImage::fromData(bytes));
    return size.IsEmpty() ? bitmap : bitmap.Scaled(size);
}

} // namespace

CBitmap FromQt(const QImage& image) {
    CBitmap bitmap;
    bitmap.GetNative().image =
        image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return bitmap;
}

CBitmap::CBitmap() : m_native(std::make_unique<Native>()) {}

CBitmap::CBitmap(int width, int height, ColorRef color) : CBitmap() {
    m_native->image =
        QImage(width, height, IsColor(color) ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    m_native->image.fill(IsColor(color) ? ColorRefToArgb(color) : 0);
}

CBitmap::CBitmap(const CBitmap& other) : m_native(std::make_unique<Native>(*other.m_native)) {}

CBitmap& CBitmap::operator=(const CBitmap& other) {
    *m_native = *other.m_native;
    return *this;
}

CBitmap::~CBitmap() = default;

CBitmap CBitmap::FromPixels(const void* topRow, int width, int height, int stride, Alpha alpha, int bitsPerPixel) {
    if (!topRow || (bitsPerPixel != 24 && bitsPerPixel != 32))
        return {};
    QImage image(width, height, bitsPerPixel == 24 ? QImage::Format_BGR888 : GetFormat(alpha));
    for (int y = 0; y < image.height(); ++y) {
        uchar* const row = image.scanLine(y);
        memcpy(row, static_cast<const uchar*>(topRow) + ptrdiff_t(y) * stride, size_t(width) * (bitsPerPixel / 8));
        if (image.format() == QImage::Format_RGB32) {
            for (uint32_t& pixel : std::span(reinterpret_cast<uint32_t*>(row), size_t(width)))
                pixel |= kOpaque;
        }
    }
    return FromQt(image);
}

int CBitmap::GetWidth() const {
    return m_native->image.width();
}

int CBitmap::GetHeight() const {
    return m_native->image.height();
}

std::span<const uint32_t> CBitmap::GetPixels() const {
    return {reinterpret_cast<const uint32_t*>(m_native->image.constBits()), size_t(GetWidth()) * GetHeight()};
}

bool CBitmap::IsShared() const {
    if (!m_native->image.isDetached())
        return !m_native->image.isNull();
    // The count of copies was read without order; what the last copy did before it went comes before what follows.
    std::atomic_thread_fence(std::memory_order_acquire);
    return false;
}

std::span<uint32_t> CBitmap::EditPixels() {
    return {reinterpret_cast<uint32_t*>(m_native->image.bits()), size_t(GetWidth()) * GetHeight()};
}

ColorRef CBitmap::GetPixel(int x, int y) const {
    return m_native->image.valid(x, y) ? ArgbToColorRef(m_native->image.pixel(x, y)) : kNoColor;
}

CBitmap CBitmap::Copy(const CRect& area) const {
    return area.IsEmpty() ? CBitmap() : FromQt(m_native->image.copy(ToQt(area)));
}

CBitmap CBitmap::GetCell(int index, int cellWidth) const {
    const CRect cell = CRect::FromSize(index * cellWidth, 0, cellWidth, GetHeight());
    return GetRect().Encloses(cell) ? Copy(cell) : CBitmap();
}

CBitmap CBitmap::Scaled(CSize size) const {
    if (IsNull() || size.IsEmpty())
        return {};
    return FromQt(m_native->image.scaled(size.cx, size.cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

CBitmap CBitmap::Masked(ColorRef transparent) const {
    return MapPixels(m_native->image,
                     [key = ColorRefToArgb(transparent)](QRgb pixel) { return pixel == key ? 0 : pixel; });
}

CBitmap CBitmap::Greyed() const {
    return MapPixels(m_native->image, [](QRgb pixel) {
        const int grey = qGray(pixel) * 2 / 5;
        return qRgba(grey, grey, grey, qAlpha(pixel) * 2 / 5);
    });
}

bool CBitmap::SavePng(const QString& path) const {
    return m_native->image.save(path, "PNG");
}

CBitmap LoadBitmapResource(const QString& name, CSize size) {
    static std::mutex cacheLock;
    static std::map<std::tuple<QString, int, int>, CBitmap> cache;
    const std::lock_guard lock(cacheLock);
    const auto [entry, added] = cache.try_emplace({name, size.cx, size.cy});
    if (added)
        entry->second = DecodeResource(name, size);
    return entry->second;
}
