#include "graphics/image/RasterDevice.h"

#include "graphics/image/ImageFile.h"
#include "graphics/image/Pixels32.h"
#include "graphics/image/RasterAlpha.h"
#include "platform/window/DC.h"

namespace {

constexpr uint8_t kOpaque = 255;

enum class Transparency { None, Key, All };

uint8_t OpacityUnder(Transparency transparency, const CRasterImage& image, int x, int y) {
    if (transparency != Transparency::None && image.IsKeyedOut(x, y))
        return 0;
    return transparency == Transparency::All ? OpacityAt(image, x, y) : kOpaque;
}

CBitmap ToBitmap(const CRasterImage& image, Transparency transparency) {
    const Pixels32Ptr pixels(image.HasPixels() ? AllocatePixels32(image.Width(), image.Height()) : nullptr);
    if (!pixels)
        return {};
    uint32_t* pixel = pixels.get();
    for (int y = image.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.Width(); ++x)
            *pixel++ = image.PixelColorUnchecked(x, y).WithAlpha(OpacityUnder(transparency, image, x, y)).ToArgb();
    }
    return CBitmap::FromPixels(pixels.get(), image.Width(), image.Height(), image.Width() * sizeof(uint32_t),
                               CBitmap::Alpha::Straight);
}

bool IsDrawable(const CRasterImage& image) {
    return image.HasPixels() && image.Attrs().enabled;
}

bool Draw(const CRasterImage& image, CDC& dc, CPoint origin, CSize size, Transparency transparency, bool smooth) {
    if (!IsDrawable(image) || size.cx == 0 || size.cy == 0)
        return false;
    const CRect target =
        CRect::FromSize(origin, {size.cx < 0 ? image.Width() : size.cx, size.cy < 0 ? image.Height() : size.cy});
    if (target.Intersects(dc.GetClipBox()))
        dc.StretchBitmap(target, ToBitmap(image, transparency), smooth);
    return true;
}

// White on black.
CBitmap DrawTextMask(const QString& text, const CFont& font) {
    constexpr uint32_t kFormat = TextFormat::NoPrefix;
    const CSize size = CalcTextSize(font, text, 0, kFormat);
    // An italic letter leans out of its cell.
    CBitmap mask(size.cx + size.cy, size.cy);
    {
        CDC dc(mask);
        dc.SetFont(font);
        dc.SetTextColor(Rgb(255, 255, 255));
        dc.DrawText(text, mask.GetRect(), kFormat);
    }
    return mask;
}

} // namespace

bool DrawToDC(const CRasterImage& image, CDC& dc, int x, int y, int width, int height, const CRect* clip, bool smooth) {
    const CSavedDC saved(dc);
    if (clip)
        dc.IntersectClipRect(*clip);
    return Draw(image, dc, {x, y}, {width, height}, Transparency::All, smooth);
}

bool StretchToDC(const CRasterImage& image, CDC& dc, int x, int y, int width, int height) {
    return Draw(image, dc, {x, y}, {width, height}, Transparency::None, false);
}

bool DrawMaskedToDC(const CRasterImage& image, CDC& dc, int x, int y, int width, int height) {
    return Draw(image, dc, {x, y}, {width, height}, Transparency::Key, false);
}

// Here, so that a program that only loads pictures links no window code.
bool CImageFile::DrawKeyed(CDC& dc, int x, int y, int width, int height) const {
    return DrawMaskedToDC(Image(), dc, x, y, width, height);
}

bool TileToDC(const CRasterImage& image, CDC& dc, const CRect& area) {
    if (!IsDrawable(image))
        return false;
    const CBitmap tile = ToBitmap(image, Transparency::All);
    const CSavedDC saved(dc);
    dc.IntersectClipRect(area);
    for (int y = area.top; y < area.bottom; y += image.Height()) {
        for (int x = area.left; x < area.right; x += image.Width())
            dc.DrawBitmap(x, y, tile);
    }
    return true;
}

QByteArray CopyToGlobalBlock(const CRasterImage& image) {
    return QByteArrayView(image.DibBlock()).toByteArray();
}

CBitmap MakeDeviceBitmap(const CRasterImage& image) {
    return ToBitmap(image, Transparency::None);
}

bool CreateFromDeviceBitmap(CRasterImage& image, const CBitmap& bitmap) {
    if (!image.Create(bitmap.GetWidth(), bitmap.GetHeight(), 24, ImageFormat::None))
        return false;
    image.SetTransparentIndex(CRasterImage::kNoTransparency);
    auto pixel = bitmap.GetPixels().begin();
    for (int y = image.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.Width(); ++x)
            image.SetPixelColor(x, y, RgbQuad::FromArgb(*pixel++));
    }
    return true;
}

RasterTextStyle DefaultTextStyle() {
    return {.font = {.face = QStringLiteral("Arial")}};
}

bool RenderText(CRasterImage& image, int x, int y, const QString& text, const RasterTextStyle& style) {
    if (!image.HasPixels())
        return false;
    const CBitmap mask = DrawTextMask(text, style.font);
    const RgbQuad color = RgbQuad::FromColorRef(style.color).WithAlpha(kOpaque);
    for (int line = 0; line < mask.GetHeight(); ++line) {
        for (int column = 0; column < mask.GetWidth(); ++column) {
            if (GreenOf(mask.GetPixel(column, line)) > 127)
                image.SetPixelColor(x + column, image.Height() - 1 - y - line, color, style.setAlpha);
        }
    }
    return true;
}
