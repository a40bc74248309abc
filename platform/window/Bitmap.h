#pragma once

#include "platform/system/ColorRef.h"
#include "platform/system/Geometry.h"

#include <QString>
#include <memory>
#include <span>

// A picture or icon: top-down rows of 0xAARRGGBB pixels (bytes B, G, R, A) with premultiplied alpha.
// A value: copies share their pixels until one of them is changed. Any thread may make and use one of its own.
class CBitmap {
public:
    enum class Alpha { Ignore, Straight, Premultiplied };

    CBitmap();
    // Opaque, in one colour; kNoColor makes it transparent instead.
    CBitmap(int width, int height, ColorRef color = 0);
    CBitmap(const CBitmap& other);
    CBitmap& operator=(const CBitmap& other);
    ~CBitmap();

    // Copies rows of 24-bit BGR or 32-bit BGRA pixels. `topRow` is the row shown uppermost; a negative stride walks
    // backwards through memory. Null for any other depth.
    static CBitmap FromPixels(const void* topRow, int width, int height, int stride, Alpha alpha = Alpha::Ignore,
                              int bitsPerPixel = 32);

    bool IsNull() const { return GetWidth() == 0; }
    int GetWidth() const;
    int GetHeight() const;
    CSize GetSize() const { return {GetWidth(), GetHeight()}; }
    CRect GetRect() const { return {0, 0, GetWidth(), GetHeight()}; }

    // Another copy holds these pixels, perhaps on another thread; until it lets them go, editing copies them first.
    // Once false, the pixels are this copy's alone and every other copy's reads of them are done.
    bool IsShared() const;
    // All rows, without padding.
    std::span<const uint32_t> GetPixels() const;
    std::span<uint32_t> EditPixels();
    // kNoColor outside the picture.
    ColorRef GetPixel(int x, int y) const;

    CBitmap Copy(const CRect& area) const;
    // Cell `index` of a strip of cells that lie side by side.
    CBitmap GetCell(int index, int cellWidth) const;
    CBitmap Scaled(CSize size) const;
    // With every pixel of that colour made transparent.
    CBitmap Masked(ColorRef transparent) const;
    // Grey and faint, for a disabled button.
    CBitmap Greyed() const;

    bool SavePng(const QString& path) const;

    struct Native;
    const Native& GetNative() const { return *m_native; }
    Native& GetNative() { return *m_native; }

private:
    std::unique_ptr<Native> m_native;
};

// A compiled-in picture: playout/resources/play.svg is "playout/play.svg". Icons and strips are SVG files whose width
// and height are their size in pixels; a strip is one wide file with its cells side by side. An empty size means the
// picture's own. Null when there is no such picture. Results are cached, so call it where the picture is needed.
CBitmap LoadBitmapResource(const QString& name, CSize size = {});
